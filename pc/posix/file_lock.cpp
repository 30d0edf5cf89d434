// Open file description locks: held by one open of a file, whichever process or thread uses it,
// released when that open is closed, so a save that dies halfway leaves no lock behind.
#include "platform.h"

#include <cerrno>
#include <fcntl.h>
#include <thread>

namespace vpc::platform {
namespace {

int set(int fd, short type, uintmax_t offset, uintmax_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(offset);
  range.l_len = off_t(length);
  int rc;
  do
    rc = fcntl(fd, F_OFD_SETLK, &range);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

} // namespace

Result<void> lock_bytes(int fd, uintmax_t offset, uintmax_t length,
                        std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int error = set(fd, F_WRLCK, offset, length);
    if (error == 0) return {};
    // A file system without these locks (some network and user-space ones) says so.
    if (error == EINVAL || error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS) return {};
    if (error != EAGAIN && error != EACCES) return Failure{.step = Step::lock, .error = error};
    if (std::chrono::steady_clock::now() >= deadline)
      return Failure{.step = Step::lock, .error = EAGAIN};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void unlock_bytes(int fd, uintmax_t offset, uintmax_t length) { set(fd, F_UNLCK, offset, length); }

} // namespace vpc::platform
