#include "glyphs/hex_ascii.h"

#include "glyphs/hex_font.h"

namespace vpc {

bool read_hex_ascii(std::FILE* in, HexAscii& out) {
  out.present.reset();
  read_hex_glyphs(in, [&](const HexGlyph& g) {
    if (g.code > char32_t(HexAscii::kLast)) return false; // sorted: nothing further is ASCII
    if (g.code < char32_t(HexAscii::kFirst) || g.width != 8) return true;
    for (size_t r = 0; r < 16; ++r)
      out.glyphs[g.code - HexAscii::kFirst][r] = uint8_t(g.rows[r]);
    out.present.set(size_t(g.code - HexAscii::kFirst));
    return true;
  });
  return out.present.any();
}

} // namespace vpc
