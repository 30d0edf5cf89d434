#include "glyphs/font_stream.h"

#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <type_traits>

namespace vpc {
namespace {

// Reads longer than this (tables, most outlines) go to the file directly.
constexpr unsigned long kSmallRead = 1024;

// COUNT bytes at OFFSET of the file FD into BUFFER, fewer where it ends or a read fails.
unsigned long read_file(int fd, unsigned long offset, unsigned char* buffer,
                        unsigned long count) noexcept {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = platform::read_at(fd, buffer + done, count - done, offset + done);
    if (n > 0)
      done += (unsigned long)(n);
    else if (n == 0 || errno != EINTR)
      break;
  }
  return done;
}

} // namespace

// A short count is what FreeType takes for a damaged font. A COUNT of 0 is a seek: nonzero
// refuses it.
unsigned long FontStream::read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                               unsigned long count) noexcept {
  if (count == 0) return offset > stream->size ? 1 : 0;
  const int fd = int(stream->descriptor.value);
  if (count > kSmallRead) return read_file(fd, offset, buffer, count);
  static_assert(std::is_standard_layout_v<Reader>);
  Reader& reader = *reinterpret_cast<Reader*>(stream);
  Block* block = nullptr;
  Block* oldest = &reader.blocks[0];
  for (Block& b : reader.blocks) {
    if (b.length && offset >= b.start && offset - b.start <= b.length &&
        count <= b.length - (offset - b.start))
      block = &b;
    if (b.used < oldest->used) oldest = &b;
  }
  if (!block) {
    block = oldest;
    block->start = offset;
    block->length = read_file(fd, offset, block->bytes.data(), block->bytes.size());
  }
  block->used = ++reader.clock;
  const unsigned long at = offset - block->start, n = std::min(count, block->length - at);
  std::memcpy(buffer, block->bytes.data() + at, n);
  return n;
}

void FontStream::close(FT_Stream stream) noexcept {
  if (stream->descriptor.value >= 0) platform::close(int(stream->descriptor.value));
  stream->descriptor.value = -1;
}

FT_Error FontStream::open_face(FT_Library ft, FontDescriptor fd, uintmax_t size,
                               const std::string& path, int index, FT_Face& face) {
  path_ = path;
  size_ = size;
  reader_ = {};
  FT_StreamRec& s = reader_.stream;
  s.size = (unsigned long)(std::min<uintmax_t>(size, ULONG_MAX));
  s.descriptor.value = fd.release();
  s.pathname.pointer = path_.data();
  s.read = read;
  s.close = close;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &s;
  face = nullptr;
  return FT_Open_Face(ft, &args, FT_Long(index), &face);
}

bool FontStream::cut(uintmax_t& now) const {
  const int fd = int(reader_.stream.descriptor.value);
  if (fd < 0) return false;
  const Result<platform::FileStatus> st = platform::status(fd);
  if (!st) return false;
  now = st->identity.size;
  return now < size_;
}

} // namespace vpc
