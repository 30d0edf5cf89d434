// Windows processes: a command line runs through the interpreter COMSPEC names (cmd.exe), as
// "INTERPRETER /c COMMAND", in the disk's folder, with COMSPEC naming it and PATHEXT without .COM.
// The command line is the program's, handed to the interpreter as DOS's COMMAND /C takes it;
// nothing else is put in it.
#include "devices/processes.h"

#include "platform.h"
#include "windows/command_search.h"
#include "windows/handles.h"
#include "windows/wide.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <vector>
#include <windows.h>

namespace vpc {
namespace {

std::wstring variable(const wchar_t* name) {
  const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return value;
}

std::wstring current_folder() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(n, L'\0');
  folder.resize(GetCurrentDirectoryW(n, folder.data()));
  return folder;
}

bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool same_upper(std::wstring_view text, std::wstring_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < upper.size(); ++i)
    if (std::towupper(text[i]) != upper[i]) return false;
  return true;
}

// Whether ENTRY sets the variable NAME (upper-case, with its '=').
bool sets(const wchar_t* entry, std::wstring_view name) {
  return same_upper(std::wstring_view(entry).substr(0, name.size()), name);
}

// The extensions of PATHEXT's VALUE but .COM, in their order. The interpreter tries them on the
// command's name in its current folder first, where a DOS program of that name may lie, which
// Windows cannot run: its wrapper (a .bat beside it or on PATH) is what is to start.
std::wstring extensions_but_com(std::wstring_view value) {
  std::wstring kept;
  while (!value.empty()) {
    const size_t end = std::min(value.find(L';'), value.size());
    const std::wstring_view extension = value.substr(0, end);
    if (!extension.empty() && !same_upper(extension, L".COM"))
      kept += (kept.empty() ? L"" : L";") + std::wstring(extension);
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return kept;
}

// This process's environment with COMSPEC naming INTERPRETER and PATHEXT without .COM, as a block
// for CreateProcessW: entries ended by a NUL each, the block by another. Its order is kept
// (Windows keeps it sorted), each in its place.
std::wstring environment_with(const std::wstring& interpreter) {
  constexpr std::wstring_view kComspec = L"COMSPEC=", kPathext = L"PATHEXT=";
  std::wstring block;
  bool named = false, extended = false;
  if (wchar_t* all = GetEnvironmentStringsW()) {
    for (const wchar_t* e = all; *e; e += std::wcslen(e) + 1) {
      if (sets(e, kComspec)) {
        if (named) continue;
        block += std::wstring(kComspec) + interpreter;
        named = true;
      } else if (sets(e, kPathext)) {
        if (extended) continue;
        block += std::wstring(kPathext) + extensions_but_com(e + kPathext.size());
        extended = true;
      } else {
        block += e;
      }
      block += L'\0';
    }
    FreeEnvironmentStringsW(all);
  }
  if (!named) block += std::wstring(kComspec) + interpreter + L'\0';
  // The interpreter's own default, less .COM.
  if (!extended) block += std::wstring(kPathext) + L".EXE;.BAT;.CMD" + L'\0';
  block += L'\0';
  return block;
}

class WindowsProcesses final : public ProcessBackend {
public:
  // The interpreter is found here, at power-on, before any command runs in the disk's folder.
  WindowsProcesses(const std::string& comspec, int folder)
      : interpreter_(windows::find_program(windows::widened(comspec), variable(L"PATH"),
                                           variable(L"PATHEXT"), current_folder(), is_file)),
        folder_(folder) {}

  int run(const std::string& command) override {
    if (interpreter_.empty()) return fail(ENOENT);
    HANDLE folder = windows::handle_of(folder_);
    const std::wstring in = folder ? windows::path_of(folder) : std::wstring();
    if (in.empty()) return fail(folder ? windows::errno_of_last_error() : EBADF);
    // The interpreter's own name, quoted as a program's first word is; then its switch and the
    // command as DOS's interpreter takes the rest of its line.
    std::wstring line = L"\"" + interpreter_ + L"\" /c " + windows::widened(command);
    std::wstring environment = environment_with(interpreter_);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(interpreter_.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), in.c_str(), &startup,
                        &process))
      return fail(windows::errno_of_last_error());
    CloseHandle(process.hThread);
    DWORD status = 0;
    const bool waited = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                        GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (!waited) return fail(windows::errno_of_last_error());
    // The status as a DOS program sees its child's: its low byte.
    return int(status & 0xFF);
  }

private:
  std::wstring interpreter_;
  int folder_; // the disk's, which outlives the processes
};

} // namespace
} // namespace vpc

namespace vpc::platform {

std::unique_ptr<ProcessBackend> make_process_backend(const std::string& comspec, int folder) {
  return std::make_unique<WindowsProcesses>(comspec, folder);
}

// A Windows file system ends a write past what it holds with an error of its own: there is no
// signal to keep off.
void keep_writes_past_size_limits() {}

} // namespace vpc::platform
