#include "glyphs/font_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {

FontDescriptor::~FontDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Result<OpenFontFile> open_font_file(const std::string& path) {
  // Without O_NONBLOCK an open of a FIFO waits for a writer; a regular file reads the same either
  // way.
  FontDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return errno_failure(Step::open);
  struct stat st;
  if (fstat(fd.get(), &st) != 0) return errno_failure(Step::identify);
  if (!S_ISREG(st.st_mode)) return not_a_file(Step::identify, {}, unsigned(st.st_mode & S_IFMT));
  return OpenFontFile{std::move(fd), uintmax_t(st.st_size)};
}

} // namespace vpc
