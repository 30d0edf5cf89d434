// The lines of a hex bitmap font: "XXXX:" (a code point in hex) followed by 32 hex digits for an
// 8 x 16 glyph or 64 for a 16 x 16 one, a row every 2 or 4 digits, top row first, the leftmost
// pixel in the row's highest bit. Lines that are not of this form are skipped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>

namespace vpc {

struct HexGlyph {
  char32_t code;
  int width;                      // 8 or 16
  std::span<const uint16_t> rows; // 16 rows, the low WIDTH bits of each used
};

// Calls TAKE for each glyph of IN in file order, until it returns false or the input ends.
void read_hex_glyphs(std::FILE* in, const std::function<bool(const HexGlyph&)>& take);

} // namespace vpc
