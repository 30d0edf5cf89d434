// A file's identity on Windows: its volume's serial number and its index on that volume, as the
// handle tells them; a name in a folder is opened for no access at all to ask.
#include "platform.h"
#include "windows/handles.h"
#include "windows/wide.h"

#include <cerrno>
#include <windows.h>

namespace vpc::platform {
namespace {

bool from_handle(HANDLE h, FileIdentity& out) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) {
    errno = windows::errno_of_last_error();
    return false;
  }
  out = {info.dwVolumeSerialNumber, std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
         uintmax_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow};
  return true;
}

} // namespace

bool identify(int fd, FileIdentity& out) {
  HANDLE h = windows::handle_of(fd);
  if (!h) {
    errno = EBADF;
    return false;
  }
  return from_handle(h, out);
}

bool identify_at(int root, const char* name, FileIdentity& out) {
  HANDLE folder = windows::handle_of(root);
  if (!folder) {
    errno = EBADF;
    return false;
  }
  const std::wstring in = windows::path_of(folder);
  if (in.empty()) {
    errno = windows::errno_of_last_error();
    return false;
  }
  const std::wstring path = in + (in.ends_with(L'\\') ? L"" : L"\\") + windows::widened(name);
  // No access asked for, every sharing allowed: opened to be identified, in the way of nobody.
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = windows::errno_of_last_error();
    return false;
  }
  const bool known = from_handle(h, out);
  CloseHandle(h);
  return known;
}

} // namespace vpc::platform
