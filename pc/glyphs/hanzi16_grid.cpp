#include "glyphs/hanzi16_grid.h"

#include "glyphs/gb2312.h"
#include "glyphs/hex_font.h"

#include <unordered_map>

namespace vpc {

bool read_hex_gb2312(std::FILE* in, Hanzi16Grid& out) {
  out.present.reset();
  std::unordered_map<char32_t, size_t> slot_of;
  for (int lead = kGb2312First; lead <= kGb2312Last; ++lead)
    for (int trail = kGb2312First; trail <= kGb2312Last; ++trail)
      if (const char32_t c = gb2312_to_unicode(uint8_t(lead), uint8_t(trail)))
        slot_of.emplace(c, gb2312_slot(uint8_t(lead), uint8_t(trail)));
  read_hex_glyphs(in, [&](const HexGlyph& g) {
    const auto it = slot_of.find(g.code);
    if (it == slot_of.end()) return true;
    Hanzi16Grid::Glyph glyph;
    for (size_t r = 0; r < 16; ++r)
      glyph[r] = g.width == 16 ? g.rows[r] : uint16_t(g.rows[r] << 4);
    out.set(it->second, glyph);
    return true;
  });
  return out.present.any();
}

} // namespace vpc
