#include "glyphs/hanzi16_grid.h"

#include "glyphs/gb2312.h"
#include "glyphs/hex_font.h"

#include <unordered_map>

namespace vpc {

void Hanzi16Grid::set(size_t slot, const Glyph& glyph) {
  if (read_.empty()) {
    read_.resize(kGb2312Slots);
    glyphs = read_;
  }
  read_[slot] = glyph;
  present.set(slot);
}

void Hanzi16Grid::use_table(std::span<const Glyph, kGb2312Slots> table,
                            std::span<const uint8_t> bits) {
  read_ = {};
  glyphs = table;
  for (size_t slot = 0; slot < present.size(); ++slot)
    present[slot] = bits[slot / 8] >> (slot % 8) & 1;
}

void Hanzi16Grid::use_source(Source source) { source_ = std::move(source); }

bool Hanzi16Grid::glyph(uint8_t lead, uint8_t trail, Glyph& out) {
  if (!is_gb2312_byte(lead) || !is_gb2312_byte(trail)) return false;
  const size_t slot = gb2312_slot(lead, trail);
  if (source_ && !asked_.test(slot)) {
    asked_.set(slot);
    if (Glyph g{}; source_(lead, trail, g)) set(slot, g);
  }
  if (!present.test(slot)) return false;
  out = glyphs[slot];
  return true;
}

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
