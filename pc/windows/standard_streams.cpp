// The standard descriptors on Windows: NUL in place of one that has no handle, every one in binary
// mode (the same bytes as on every host: the lines end in LF alone), and standard error in the
// console's own terms. The lines are UTF-8: a console is written them as text (WriteConsoleW),
// whatever its code page; a file or a pipe takes them in the console's code page when the process
// has a console that is not UTF-8's, as the console's output does (console_output.cpp), else as
// they are.
#include "platform.h"
#include "windows/handles.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <span>
#include <string>
#include <string_view>
#include <windows.h>

namespace vpc::platform {
namespace {

// TEXT converted by CONVERT into BUFFER when it fits, else into SPARE: what it came to.
template <typename Char, typename Convert>
std::basic_string_view<Char> converted(Convert convert, std::span<Char> buffer,
                                       std::basic_string<Char>& spare) {
  int n = convert(buffer.data(), int(buffer.size()));
  if (n > 0) return {buffer.data(), size_t(n)};
  n = convert(nullptr, 0);
  if (n <= 0) return {};
  spare.resize(size_t(n));
  n = convert(spare.data(), n);
  return {spare.data(), size_t(std::max(n, 0))};
}

} // namespace

bool open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (!windows::handle_of(fd)) {
      const int null = _open("NUL", (fd == 0 ? _O_RDONLY : _O_WRONLY) | _O_NOINHERIT);
      if (null < 0) return false;
      if (null != fd) {
        const bool moved = _dup2(null, fd) == 0;
        _close(null);
        if (!moved) return false;
      }
    }
    if (fd > 0) _setmode(fd, _O_BINARY);
  }
  return true;
}

void write_error(std::string_view bytes) {
  std::fflush(stderr);
  // On the stack when it fits: the line that says memory ran out must not need any.
  wchar_t wide_buffer[1024];
  std::wstring wide_spare;
  const std::wstring_view wide = converted<wchar_t>(
      [&](wchar_t* out, int size) {
        return MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), out, size);
      },
      std::span(wide_buffer), wide_spare);
  HANDLE h = windows::handle_of(2);
  DWORD mode, written;
  if (h && !wide.empty() && GetConsoleMode(h, &mode)) {
    WriteConsoleW(h, wide.data(), DWORD(wide.size()), &written, nullptr);
    return;
  }
  const UINT code_page = GetConsoleOutputCP();
  if (code_page == 0 || code_page == CP_UTF8 || wide.empty()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    return;
  }
  char narrow_buffer[2048];
  std::string narrow_spare;
  const std::string_view narrow = converted<char>(
      [&](char* out, int size) {
        return WideCharToMultiByte(code_page, 0, wide.data(), int(wide.size()), out, size, nullptr,
                                   nullptr);
      },
      std::span(narrow_buffer), narrow_spare);
  std::fwrite(narrow.data(), 1, narrow.size(), stderr);
}

} // namespace vpc::platform
