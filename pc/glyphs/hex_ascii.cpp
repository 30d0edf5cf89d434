#include "glyphs/hex_ascii.h"

#include "glyphs/hex_font.h"

namespace vpc {

bool read_hex_ascii(std::FILE* in, Ascii16Grid& out) {
  out.present.reset();
  read_hex_glyphs(in, [&](const HexGlyph& g) {
    if (g.code > char32_t(kAsciiLast)) return false; // sorted: nothing further is ASCII
    if (g.code < char32_t(kAsciiFirst) || g.width != 8) return true;
    Ascii16Grid::Glyph glyph;
    for (size_t r = 0; r < 16; ++r)
      glyph[r] = uint8_t(g.rows[r]);
    out.set(size_t(g.code - kAsciiFirst), glyph);
    return true;
  });
  return out.present.any();
}

} // namespace vpc
