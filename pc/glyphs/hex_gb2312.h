// GB2312's characters from a hex bitmap font (Unifont's), for text cells when the 16-dot GB2312
// font is missing: each pair's code point looked up, a 16 x 16 glyph as it is, an 8 x 16 one
// centred in the 16-dot box.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <istream>
#include <vector>

namespace vpc {

struct HexGb2312 {
  static constexpr int kRows = 94, kCells = 94; // leads and trails 0xA1-0xFE
  using Glyph = std::array<uint16_t, 16>;       // bit 15 is the leftmost pixel
  std::vector<Glyph> glyphs = std::vector<Glyph>(kRows * kCells);
  std::bitset<kRows * kCells> present;
  static size_t slot(uint8_t lead, uint8_t trail) {
    return size_t(lead - 0xA1) * kCells + size_t(trail - 0xA1);
  }
};

// Reads every GB2312 character IN has. Returns false when it had none.
bool read_hex_gb2312(std::istream& in, HexGb2312& out);

} // namespace vpc
