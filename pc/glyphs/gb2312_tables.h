// The host's character tables, generated at build time by tools/gen_gb2312_tables.cpp: GB2312
// (94 rows of 94 cells, EUC bytes 0xA1-0xFE) to Unicode, and the traditional forms of the GB2312
// hanzi whose form changes. Read through gb2312.h and traditional.h.
#pragma once

#include "glyphs/gb2312_grid.h"

#include <array>
#include <cstdint>
#include <span>

namespace vpc::tables {

// Code point of each pair at its gb2312_slot; 0 where GB2312 has no character.
extern const std::array<uint16_t, kGb2312Rows * kGb2312Cells> gb2312_unicode;

struct TraditionalForm {
  char32_t simplified, traditional;
};
// Sorted by simplified code point.
extern const std::span<const TraditionalForm> traditional;

} // namespace vpc::tables
