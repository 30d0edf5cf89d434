#include "hex_ascii.h"

#include <string>

namespace vpc {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the hex digits S[from, from + count); -1 when one is not a hex digit.
long hex_value(const std::string& s, size_t from, size_t count) {
  long v = 0;
  for (size_t i = from; i < from + count; ++i) {
    const int d = hex_digit(s[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

} // namespace

bool read_hex_ascii(std::istream& in, HexAscii& out) {
  out.present.reset();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 6) continue;
    const long code = hex_value(line, 0, colon);
    if (code < 0) continue;
    if (code > HexAscii::kLast) break; // sorted: nothing further is ASCII
    if (code < HexAscii::kFirst || line.size() - colon - 1 != 32) continue;
    std::array<uint8_t, 16> rows{};
    bool ok = true;
    for (int r = 0; r < 16 && ok; ++r) {
      const long v = hex_value(line, colon + 1 + size_t(r) * 2, 2);
      ok = v >= 0;
      rows[r] = uint8_t(v);
    }
    if (!ok) continue;
    out.glyphs[code - HexAscii::kFirst] = rows;
    out.present.set(size_t(code - HexAscii::kFirst));
  }
  return out.present.any();
}

} // namespace vpc
