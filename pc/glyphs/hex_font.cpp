#include "glyphs/hex_font.h"

#include <array>
#include <string>
#include <string_view>

namespace vpc {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the hex digits S[from, from + count); -1 when one is not a hex digit.
long hex_value(std::string_view s, size_t from, size_t count) {
  long v = 0;
  for (size_t i = from; i < from + count; ++i) {
    const int d = hex_digit(s[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// IN's lines, read in blocks: one stdio call for many lines, of any length.
class Lines {
public:
  explicit Lines(std::FILE* in) : in_(in) {}

  // The next line, its newline kept (none on a last line without one); false at the end.
  bool next(std::string_view& line) {
    for (;;) {
      const size_t newline = buffer_.find('\n', start_);
      if (newline != std::string::npos || ended_) {
        const size_t end = newline == std::string::npos ? buffer_.size() : newline + 1;
        if (end == start_) return false;
        line = std::string_view(buffer_).substr(start_, end - start_);
        start_ = end;
        return true;
      }
      buffer_.erase(0, start_);
      start_ = 0;
      char block[1 << 14];
      const size_t n = std::fread(block, 1, sizeof block, in_);
      buffer_.append(block, n);
      ended_ = n < sizeof block;
    }
  }

private:
  std::FILE* in_;
  std::string buffer_;
  size_t start_ = 0;
  bool ended_ = false;
};

} // namespace

void read_hex_glyphs(std::FILE* in, const std::function<bool(const HexGlyph&)>& take) {
  Lines lines(in);
  std::array<uint16_t, 16> rows{};
  for (std::string_view line; lines.next(line);) {
    if (line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 6) continue;
    const long code = hex_value(line, 0, colon);
    const size_t digits = line.size() - colon - 1;
    if (code < 0 || (digits != 32 && digits != 64)) continue;
    const size_t per_row = digits / 16;
    bool ok = true;
    for (size_t r = 0; r < 16 && ok; ++r) {
      const long v = hex_value(line, colon + 1 + r * per_row, per_row);
      ok = v >= 0;
      rows[r] = uint16_t(v);
    }
    if (ok && !take({char32_t(code), int(per_row * 4), rows})) return;
  }
}

} // namespace vpc
