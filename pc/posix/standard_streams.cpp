// The standard descriptors on a POSIX host: the null device in place of a closed one, and standard
// error written as it is, the terminal taking the locale's UTF-8.
#include "platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace vpc::platform {

bool open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is FD itself, the ones below being open already.
    const int null = ::open("/dev/null", O_RDWR);
    if (null != fd) {
      if (null >= 0) ::close(null);
      return false;
    }
  }
  return true;
}

void write_error(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stderr); }

} // namespace vpc::platform
