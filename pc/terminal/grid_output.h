// A text grid as the bytes that show it on a terminal: only the cells that changed since the
// last grid sent, the 16 colours as the nearest the terminal has, and the cursor left where a
// screen reader looks, on the selection.
#pragma once

#include "devices/colours.h"
#include "terminal/text_grid.h"

#include <array>
#include <optional>
#include <string>

namespace vpc::terminal {

enum class Colours {
  none,       // reverse video for a selection, nothing more
  basic,      // the 16 of SGR 30-37, 90-97
  indexed,    // the 256 of SGR 38;5
  true_colour // SGR 38;2
};

// What the terminal named by TERM and COLORTERM shows.
Colours colours_of(const char* term, const char* colorterm);

// The bytes that turn the terminal showing BEFORE (null: anything) into showing AFTER, in
// PALETTE's colours at DEPTH, with the cursor at CURSOR (none: hidden).
std::string grid_bytes(const TextGrid* before, const TextGrid& after,
                       const std::array<Rgb8, 16>& palette, Colours depth,
                       std::optional<TextGrid::Place> cursor);

} // namespace vpc::terminal
