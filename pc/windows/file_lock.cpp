// Byte-range locks on Windows: held by one handle (one open of the file), released when it is
// closed, so a save that dies halfway leaves no lock behind. Unlike POSIX's they are mandatory:
// while held, other handles cannot read or write the range either.
#include "platform.h"
#include "windows/handles.h"

#include <cerrno>
#include <thread>
#include <windows.h>

namespace vpc::platform {
namespace {

OVERLAPPED at(uintmax_t offset) {
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  return o;
}

} // namespace

Result<void> lock_bytes(int fd, uintmax_t offset, uintmax_t length,
                        std::chrono::milliseconds wait) {
  HANDLE h = windows::handle_of(fd);
  if (!h) return Failure{.step = Step::lock, .error = EBADF};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED o = at(offset);
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, DWORD(length),
                   DWORD(length >> 32), &o))
      return {};
    const DWORD error = GetLastError();
    // A file system without these locks (some network ones) says so.
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) return {};
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
      return Failure{.step = Step::lock, .error = windows::errno_of_last_error()};
    if (std::chrono::steady_clock::now() >= deadline)
      return Failure{.step = Step::lock, .error = EAGAIN};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void unlock_bytes(int fd, uintmax_t offset, uintmax_t length) {
  if (HANDLE h = windows::handle_of(fd)) {
    OVERLAPPED o = at(offset);
    UnlockFileEx(h, 0, DWORD(length), DWORD(length >> 32), &o);
  }
}

} // namespace vpc::platform
