// The text cells' default 16-dot glyphs, generated at build time from the build machine's own
// fonts by tools/gen_bitmap16_tables.cpp, so that a start draws them without inflating and parsing
// gb16st (most of a start's time once) or reading Unifont's hex file. Each table stands in for its
// file only while that file is as the build found it (built_file.h); read through bitmap16.h.
#pragma once

#include "glyphs/built_file.h"
#include "glyphs/hanzi16_grid.h"
#include "glyphs/hex_ascii.h"

#include <array>
#include <cstdint>

namespace vpc::tables {

// Indexed by gb2312_slot, and by the character less kAsciiFirst.
constexpr int kHanzi16Codes = int(Hanzi16Grid::kSlots);
constexpr int kAscii16Codes = int(Ascii16Grid::kSlots);

// gb16st.pcf.gz; no path when the build found none.
extern const BuiltFile hanzi16_file;
// Bit (code % 8) of byte code / 8: the font has a glyph for the code.
extern const std::array<uint8_t, (kHanzi16Codes + 7) / 8> hanzi16_present;
// Rows of each glyph, bit 15 the leftmost pixel; zero where absent.
extern const std::array<Hanzi16Grid::Glyph, kHanzi16Codes> hanzi16_rows;

// Unifont's hex file, its 8 x 16 glyphs of U+0020-U+007E.
extern const BuiltFile ascii16_file;
extern const std::array<uint8_t, (kAscii16Codes + 7) / 8> ascii16_present;
// Rows of each glyph, bit 7 the leftmost pixel.
extern const std::array<Ascii16Grid::Glyph, kAscii16Codes> ascii16_rows;

} // namespace vpc::tables
