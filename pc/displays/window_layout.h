// The window's arithmetic, free of SDL so that it can be checked without a display: the integer
// scale chosen for a mode on a desktop, the letterboxed picture inside a resized window, and the
// nearest-neighbour copy of indexed pixels into a 32-bit surface. Sizes and positions are in
// pixels of the desktop unless said otherwise.
#pragma once

#include "displays/frame.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vpc::window {

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The largest scale at which MODE fits USABLE, at most REQUESTED when given (1 or more), else at
// most 8, and never below 1. USABLE of no size (unknown) leaves REQUESTED as it is.
int choose_scale(int requested, Size mode, Size usable);

// Where a MODE-sized picture goes in a WINDOW-sized area: the largest whole multiple that fits,
// centred; a window smaller than the mode gets the largest picture of the mode's shape instead.
Rect letterbox(Size mode, Size window);

// Fills OUT (OUT_SIZE pixels, OUT_PITCH pixels a row) with the letterboxed picture of PIXELS (one
// colour index a pixel, MODE in size), each index looked up in COLOURS, the rest with BAR.
void draw_letterboxed(std::span<const uint8_t> pixels, Size mode,
                      const std::array<uint32_t, 16>& colours, uint32_t bar,
                      std::span<uint32_t> out, Size out_size, int out_pitch);
// The same for FRAME, whose colours a back end mapped to COLOURS; an empty frame gives only BAR.
void draw_letterboxed(const Frame& frame, const std::array<uint32_t, 16>& colours, uint32_t bar,
                      std::span<uint32_t> out, Size out_size, int out_pitch);

} // namespace vpc::window
