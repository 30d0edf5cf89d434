// The 16-dot hanzi of the text cells on GB2312's grid (gb2312_slot): the tables compiled in and
// Unifont's hex file (when the 16-dot GB2312 font is missing; its 16 x 16 glyphs as they are,
// 8 x 16 ones centred in the 16-dot box) fill it at once, the 16-dot GB2312 font (PCF) a glyph at
// a time on first use, as rendering every glyph of it would take a start far longer than the few
// it shows.
#pragma once

#include "glyphs/gb2312_grid.h"
#include "glyphs/glyph16_grid.h"

#include <cstdio>

namespace vpc {

using Hanzi16Grid = Glyph16Grid<uint16_t, kGb2312Slots>;

// Reads every GB2312 character the hex font IN has. Returns false when it had none.
bool read_hex_gb2312(std::FILE* in, Hanzi16Grid& out);

} // namespace vpc
