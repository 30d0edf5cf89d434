// Font files as the machine opens them, every time it opens one: without waiting on whatever
// stands at the path (a FIFO put where a font was would hold the run in open for ever), and only
// when the descriptor got is a regular file's, not a name looked at before that may have changed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace vpc {

// Why a font file was not opened: the system's error number, or, with no error, the type bits
// (S_IFMT) of what the path leads to, which is not a regular file.
struct FontFileRefusal {
  int error = 0;
  unsigned type = 0;
};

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

// PATH open for reading, its size in SIZE; none, with REFUSAL set, when it cannot be opened or is
// not a regular file.
FontDescriptor open_font_file(const std::string& path, uintmax_t& size, FontFileRefusal& refusal);

} // namespace vpc
