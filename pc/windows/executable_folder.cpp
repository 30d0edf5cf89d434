/*
 * Asks Windows once for the running executable's path, keeps its folder for later calls, and puts
 * that folder before relative paths.
 */
#include "windows/executable_folder.h"

#include "platform.h"
#include "windows/wide.h"

#include <windows.h>

namespace vpc::windows {

const std::wstring& executable_folder() {
  static const std::wstring folder = [] {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
      if (n == 0) return std::wstring();
      // A path cut short returns the buffer's full size, so only a smaller count means it is
      // whole.
      if (n < path.size()) {
        path.resize(n);
        break;
      }
      path.resize(path.size() * 2); // cut short: a longer buffer
    }
    // C:\a.exe gives C: without its separator, which beside_executable adds back.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
  }();
  return folder;
}

} // namespace vpc::windows

namespace vpc::platform {

std::string beside_executable(const std::string& path) {
  // Absolute: a drive's ("C:\\..."), a share's or the current drive's root ("\\...").
  const bool absolute =
      (path.size() >= 2 && path[1] == ':') || (!path.empty() && is_separator(path[0]));
  const std::wstring& folder = windows::executable_folder();
  // With the folder C:\app, x\y becomes C:\app\x\y.
  if (path.empty() || absolute || folder.empty()) return path;
  return windows::narrowed(folder) + '\\' + path;
}

} // namespace vpc::platform
