// The host's text in cells: BIOS function 09h in graphics mode draws each byte into its 8 x 18
// cell, the background nibble of the attribute filling the cell and the glyph in the foreground
// nibble. A GB2312 pair written into two adjacent cells of a row becomes one 16 x 16 character
// across both. A lone or invalid byte is drawn visibly, never dropped.
#pragma once

#include "../vga.h"

#include <array>
#include <cstdint>

namespace vpc {

class Bitmap16;

class TextCells {
public:
  static constexpr int kColumns = 80, kRows = 27, kCellWidth = 8, kCellHeight = 18;

  TextCells(Vga& vga, Bitmap16& font);
  void write(int row, int column, uint8_t byte, uint8_t attribute);

private:
  struct Cell {
    uint8_t byte = 0x20, attribute = 0;
    bool lead = false; // holds the first byte of a drawn GB2312 pair
  };
  Vga& vga_;
  Bitmap16& font_;
  std::array<std::array<Cell, kColumns>, kRows> cells_{};
};

} // namespace vpc
