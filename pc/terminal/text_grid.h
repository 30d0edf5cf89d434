// The screen laid out on a terminal's grid of character cells: each cell in the colour that fills
// most of its part of the picture, the lines drawn across it as box-drawing characters, and the
// screen's text over them where it was drawn (a half-width character one cell, any other two).
#pragma once

#include "displays/frame.h"
#include "screen_text/screen_text.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vpc::terminal {

struct Cell {
  std::string text = " "; // UTF-8; empty in the right half of a wide character
  uint8_t foreground = 7, background = 0;
  bool operator==(const Cell&) const = default;
};

struct TextGrid {
  int columns = 0, rows = 0;
  std::vector<Cell> cells; // row by row
  // Where a selection is shown (a run in the colours of the ground around it, reversed), the
  // one that became so last first; none: empty.
  struct Place {
    int row = 0, column = 0;
    bool operator==(const Place&) const = default;
  };
  std::vector<Place> selections;
  Cell& at(int row, int column) { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
  const Cell& at(int row, int column) const {
    return cells[size_t(row) * size_t(columns) + size_t(column)];
  }
};

// FRAME and RUNS, its text, on COLUMNS x ROWS cells (both at least 1).
TextGrid lay_out(const Frame& frame, std::span<const TextRun> runs, int columns, int rows);

// Cells a terminal gives code point C: two for East Asian wide and full-width characters.
int terminal_width(char32_t c);

} // namespace vpc::terminal
