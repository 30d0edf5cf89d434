// Font files as the machine opens them, every time it opens one: without waiting on whatever
// stands at the path (a FIFO put where a font was would hold the run in open for ever), and only
// when the descriptor got is a regular file's, not a name looked at before that may have changed.
#pragma once

#include "failures/failure.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vpc {

// An open font file's descriptor, closed with its owner.
class FontDescriptor {
public:
  FontDescriptor() = default;
  explicit FontDescriptor(int fd) : fd_(fd) {}
  ~FontDescriptor();
  FontDescriptor(FontDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FontDescriptor& operator=(FontDescriptor&&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); } // the caller closes it now

private:
  int fd_ = -1;
};

// A font file open for reading, and its size when it was opened.
struct OpenFontFile {
  FontDescriptor fd;
  uintmax_t size = 0;
};

// PATH open for reading; the failure when it cannot be opened or is not a regular file.
Result<OpenFontFile> open_font_file(const std::string& path);

} // namespace vpc
