// The printable ASCII range of a hex bitmap font: text lines "XXXX:" followed by 32 hex digits,
// one code point a line in ascending order, each digit pair one row of an 8 x 16 glyph (bit 7 the
// leftmost pixel). Only U+0020-U+007E are kept; reading stops at the first code point past them.
#pragma once

#include "glyphs/glyph16_grid.h"

#include <cstdint>
#include <cstdio>

namespace vpc {

// Printable ASCII: the 8 x 16 glyphs, a character's slot its code less kAsciiFirst.
constexpr int kAsciiFirst = 0x20, kAsciiLast = 0x7E;
using Ascii16Grid = Glyph16Grid<uint8_t, kAsciiLast - kAsciiFirst + 1>;

// Reads the ASCII glyphs from IN (a line that is not 8 x 16 leaves its glyph absent). Returns
// false when the file held no usable glyph at all.
bool read_hex_ascii(std::FILE* in, Ascii16Grid& out);

} // namespace vpc
