// The host's text in cells: BIOS function 09h in graphics mode draws each byte into its 8 x 18
// cell (column c, row r covers pixels x = 8c..8c+7, y = 18r..18r+17), the background nibble of
// the attribute filling the cell and the glyph in the foreground nibble, an 8 x 16 ASCII glyph one
// pixel below the cell's top. A GB2312 pair written into two adjacent cells of a row becomes one
// 16 x 16 character across both, in the trail's foreground colour over each cell's own
// background. A lone lead shows as the left half of a box until its trail comes; any other byte
// without a glyph shows as a hollow box, so nothing is dropped unseen. Each character drawn is
// told to the screen's text, when one is kept.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace vpc {

class Bitmap16;
class Vga;
class ScreenText;

class TextCells {
public:
  static constexpr int kColumns = 80, kRows = 27, kCellWidth = 8, kCellHeight = 18;

  TextCells(Vga& vga, Bitmap16& font);
  // Cells outside the grid are ignored; pixels outside the screen are clipped.
  void write(int row, int column, uint8_t byte, uint8_t attribute);

  // Told every byte written into the grid, in order: what a tool records of the program's text.
  std::function<void(uint8_t byte)> written;
  // Where each character drawn is told; null: nowhere.
  void record_text_in(ScreenText* text) { text_ = text; }

private:
  enum class Kind : uint8_t {
    single,     // a byte on its own: ASCII glyph or hollow box
    lead,       // a GB2312 lead still waiting for its trail
    pair_lead,  // left half of a drawn pair
    pair_trail, // right half of a drawn pair
  };
  struct Cell {
    uint8_t byte = 0x20, attribute = 0;
    Kind kind = Kind::single;
  };

  void draw_alone(int row, int column);
  void draw_pair(int row, int lead_column);
  void draw_rows(int x, int y, const std::array<uint16_t, 16>& rows, uint8_t colour);
  // Tells the screen's text of the character CP drawn at column COLUMN of ROW, CELLS wide.
  void tell(int row, int column, int cells, char32_t cp, uint8_t attribute);

  Vga& vga_;
  Bitmap16& font_;
  ScreenText* text_ = nullptr;
  std::array<std::array<Cell, kColumns>, kRows> cells_{};
};

} // namespace vpc
