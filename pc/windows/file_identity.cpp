// A file's identity on Windows: its volume's serial number and its index on that volume, as the
// handle tells them; a name in a folder is opened for no access at all to ask.
#include "platform.h"
#include "windows/handles.h"
#include "windows/wide.h"

#include <cerrno>
#include <windows.h>

namespace vpc::platform {
namespace {

Result<FileIdentity> from_handle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info))
    return Failure{.step = Step::identify, .error = windows::errno_of_last_error()};
  return FileIdentity{info.dwVolumeSerialNumber,
                      std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                      uintmax_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow};
}

} // namespace

Result<FileIdentity> identify(int fd) {
  HANDLE h = windows::handle_of(fd);
  if (!h) return Failure{.step = Step::identify, .error = EBADF};
  return from_handle(h);
}

Result<FileIdentity> identify_at(int root, const char* name) {
  HANDLE folder = windows::handle_of(root);
  if (!folder) return Failure{.step = Step::identify, .error = EBADF};
  const std::wstring in = windows::path_of(folder);
  if (in.empty()) return Failure{.step = Step::identify, .error = windows::errno_of_last_error()};
  const std::wstring path = in + (in.ends_with(L'\\') ? L"" : L"\\") + windows::widened(name);
  // Only its attributes asked for, every sharing allowed: opened to be identified, in the way of
  // nobody.
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return Failure{.step = Step::identify, .error = windows::errno_of_last_error()};
  Result<FileIdentity> id = from_handle(h);
  CloseHandle(h);
  return id;
}

} // namespace vpc::platform
