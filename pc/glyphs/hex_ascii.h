// The printable ASCII range of a hex bitmap font: text lines "XXXX:" followed by 32 hex digits,
// one code point a line in ascending order, each digit pair one row of an 8 x 16 glyph (bit 7 the
// leftmost pixel). Only U+0020-U+007E are kept; reading stops at the first code point past them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>

namespace vpc {

struct HexAscii {
  static constexpr int kFirst = 0x20, kLast = 0x7E;
  std::array<std::array<uint8_t, 16>, kLast - kFirst + 1> glyphs{};
  std::bitset<kLast - kFirst + 1> present; // a line that is not 8 x 16 leaves its glyph absent
};

// Reads the ASCII glyphs from IN. Returns false when the file held no usable glyph at all.
bool read_hex_ascii(std::FILE* in, HexAscii& out);

} // namespace vpc
