#include "glyphs/font_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {

FontDescriptor::~FontDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FontDescriptor open_font_file(const std::string& path, uintmax_t& size, FontFileRefusal& refusal) {
  refusal = {};
  // Without O_NONBLOCK an open of a FIFO waits for a writer; a regular file reads the same either
  // way.
  FontDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    refusal.error = errno;
    return {};
  }
  struct stat st;
  if (fstat(fd.get(), &st) != 0) {
    refusal.error = errno;
    return {};
  }
  if (!S_ISREG(st.st_mode)) {
    refusal.type = unsigned(st.st_mode & S_IFMT);
    return {};
  }
  size = uintmax_t(st.st_size);
  return fd;
}

} // namespace vpc
