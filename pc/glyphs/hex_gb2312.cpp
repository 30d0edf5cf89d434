#include "hex_gb2312.h"

#include "gb2312.h"
#include "hex_font.h"

#include <unordered_map>

namespace vpc {

bool read_hex_gb2312(std::istream& in, HexGb2312& out) {
  out.present.reset();
  std::unordered_map<char32_t, size_t> slot_of;
  for (int lead = 0xA1; lead <= 0xFE; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail)
      if (const char32_t c = gb2312_to_unicode(uint8_t(lead), uint8_t(trail)))
        slot_of.emplace(c, HexGb2312::slot(uint8_t(lead), uint8_t(trail)));
  read_hex_glyphs(in, [&](const HexGlyph& g) {
    const auto it = slot_of.find(g.code);
    if (it == slot_of.end()) return true;
    HexGb2312::Glyph& glyph = out.glyphs[it->second];
    for (size_t r = 0; r < 16; ++r)
      glyph[r] = g.width == 16 ? g.rows[r] : uint16_t(g.rows[r] << 4);
    out.present.set(it->second);
    return true;
  });
  return out.present.any();
}

} // namespace vpc
