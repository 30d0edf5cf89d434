// The 16-dot hanzi of the text cells on GB2312's grid: each pair's rows and whether the font has
// it. Every source fills one grid, each slot once: the tables compiled in and Unifont's hex file
// (when the 16-dot GB2312 font is missing; its 16 x 16 glyphs as they are, 8 x 16 ones centred in
// the 16-dot box) all at once, the 16-dot GB2312 font (PCF) a glyph at a time on first use, as
// rendering every glyph of it would take a start far longer than the few it shows.
#pragma once

#include "glyphs/gb2312_grid.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <vector>

namespace vpc {

struct Hanzi16Grid {
  using Glyph = std::array<uint16_t, 16>; // bit 15 is the leftmost pixel

  Hanzi16Grid() = default;
  Hanzi16Grid(const Hanzi16Grid&) = delete;
  Hanzi16Grid& operator=(const Hanzi16Grid&) = delete;

  // At gb2312_slot: the glyphs read at run time, or a table compiled in (not copied).
  std::span<const Glyph> glyphs;
  std::bitset<kGb2312Slots> present;

  void set(size_t slot, const Glyph& glyph);
  // TABLE's glyphs, present where bit (slot % 8) of byte slot / 8 of BITS is set.
  void use_table(std::span<const Glyph, kGb2312Slots> table, std::span<const uint8_t> bits);
  // SOURCE answers for each slot the first time it is asked for: false when it has no glyph.
  using Source = std::function<bool(uint8_t lead, uint8_t trail, Glyph& out)>;
  void use_source(Source source);
  // The glyph of the pair LEAD, TRAIL; false when the grid has none.
  bool glyph(uint8_t lead, uint8_t trail, Glyph& out);

private:
  std::vector<Glyph> read_;
  Source source_;
  std::bitset<kGb2312Slots> asked_; // of the source
};

// Reads every GB2312 character the hex font IN has. Returns false when it had none.
bool read_hex_gb2312(std::FILE* in, Hanzi16Grid& out);

} // namespace vpc
