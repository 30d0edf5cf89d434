// The text cells' 16-dot glyphs on a grid of slots: each slot's 16 rows and whether the font has a
// glyph there. Every source fills one grid, each slot once: a table compiled in (taken as it is,
// not copied), a file read whole at load, or a font asked a slot at a time on its first use. The
// hanzi are on GB2312's grid (hanzi16_grid.h), ASCII on its printable range (hex_ascii.h).
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vpc {

// ROW holds a row's pixels, the leftmost in the top bit; SLOTS is the grid's size.
template <typename Row, size_t Slots> struct Glyph16Grid {
  using Glyph = std::array<Row, 16>;
  static constexpr size_t kSlots = Slots;

  Glyph16Grid() = default;
  Glyph16Grid(const Glyph16Grid&) = delete;
  Glyph16Grid& operator=(const Glyph16Grid&) = delete;

  // The glyphs read, or a table compiled in; present where the font has one.
  std::span<const Glyph> glyphs;
  std::bitset<Slots> present;

  void set(size_t slot, const Glyph& glyph) {
    if (read_.empty()) {
      read_.resize(Slots);
      glyphs = read_;
    }
    read_[slot] = glyph;
    present.set(slot);
  }
  // TABLE's glyphs, present where bit (slot % 8) of byte slot / 8 of BITS is set.
  void use_table(std::span<const Glyph, Slots> table, std::span<const uint8_t> bits) {
    read_ = {};
    glyphs = table;
    for (size_t slot = 0; slot < Slots; ++slot)
      present[slot] = bits[slot / 8] >> (slot % 8) & 1;
  }
  // SOURCE answers for each slot the first time it is asked for: false when it has no glyph.
  using Source = std::function<bool(size_t slot, Glyph& out)>;
  void use_source(Source source) { source_ = std::move(source); }
  // The glyph at SLOT (below Slots); false when the grid has none.
  bool glyph(size_t slot, Glyph& out) {
    if (source_ && !asked_.test(slot)) {
      asked_.set(slot);
      if (Glyph g{}; source_(slot, g)) set(slot, g);
    }
    if (!present.test(slot)) return false;
    out = glyphs[slot];
    return true;
  }

private:
  std::vector<Glyph> read_;
  Source source_;
  std::bitset<Slots> asked_; // of the source
};

} // namespace vpc
