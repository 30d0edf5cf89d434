#include "windows/executable_folder.h"

#include <windows.h>

namespace vpc::windows {

const std::wstring& executable_folder() {
  static const std::wstring folder = [] {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
      if (n == 0) return std::wstring();
      if (n < path.size()) {
        path.resize(n);
        break;
      }
      path.resize(path.size() * 2); // cut short: a longer buffer
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
  }();
  return folder;
}

} // namespace vpc::windows
