// The 16-dot GB2312 glyphs of the build's own gb16st.pcf.gz, generated at build time by
// tools/gen_hanzi16_table.cpp, so that a start draws them without inflating and parsing the font
// (most of the start's time). Empty when the build found no font; read through bitmap16.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vpc::tables {

constexpr int kHanzi16Codes = 94 * 94; // row (lead - 0xA1) * 94 + cell (trail - 0xA1)

// The font file the table was made from; empty when there was none.
extern const std::string_view hanzi16_source;
// Bit (code % 8) of byte code / 8: the font has a glyph for the code.
extern const std::array<uint8_t, (kHanzi16Codes + 7) / 8> hanzi16_present;
// Rows of each glyph, bit 15 the leftmost pixel; zero where absent.
extern const std::array<std::array<uint16_t, 16>, kHanzi16Codes> hanzi16_rows;

} // namespace vpc::tables
