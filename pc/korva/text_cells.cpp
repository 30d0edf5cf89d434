#include "korva/text_cells.h"

#include "devices/vga.h"
#include "glyphs/bitmap16.h"
#include "glyphs/gb2312.h"
#include "screen_text/screen_text.h"

#include <algorithm>

namespace vpc {
namespace {

constexpr int kGlyphTop = 1; // glyph rows start one pixel below the cell's top

// Stand-ins, rows with bit 15 leftmost. The half box is the left half of the wide box, so a
// lone lead reads as a character cut short.
constexpr Bitmap16::Hanzi kWideBox = {0,      0x7FFE, 0x4002, 0x4002, 0x4002, 0x4002,
                                      0x4002, 0x4002, 0x4002, 0x4002, 0x4002, 0x4002,
                                      0x4002, 0x4002, 0x7FFE, 0};
constexpr Bitmap16::Hanzi kHalfBox = {0,      0x7F00, 0x4000, 0x4000, 0x4000, 0x4000,
                                      0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,
                                      0x4000, 0x4000, 0x7F00, 0};
constexpr Bitmap16::Hanzi kNarrowBox = {0,      0x7E00, 0x4200, 0x4200, 0x4200, 0x4200,
                                        0x4200, 0x4200, 0x4200, 0x4200, 0x4200, 0x4200,
                                        0x4200, 0x4200, 0x7E00, 0};

} // namespace

TextCells::TextCells(Vga& vga, Bitmap16& font) : vga_(vga), font_(font) {}

void TextCells::write(int row, int column, uint8_t byte, uint8_t attribute) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  if (written) written(byte);
  auto& line = cells_[size_t(row)];
  Cell& cell = line[size_t(column)];
  // Overwriting one half of a pair leaves the other half on its own: a trail without its lead
  // becomes a lone byte, a lead without its trail waits again.
  if (cell.kind == Kind::pair_lead && column + 1 < kColumns) {
    line[size_t(column) + 1].kind = Kind::single;
    draw_alone(row, column + 1);
  } else if (cell.kind == Kind::pair_trail && column > 0) {
    line[size_t(column) - 1].kind = Kind::lead;
    draw_alone(row, column - 1);
  }
  cell = {byte, attribute, Kind::single};
  if (is_gb2312_byte(byte)) {
    if (column > 0 && line[size_t(column) - 1].kind == Kind::lead) {
      line[size_t(column) - 1].kind = Kind::pair_lead;
      cell.kind = Kind::pair_trail;
      draw_pair(row, column - 1);
      return;
    }
    cell.kind = Kind::lead;
  }
  draw_alone(row, column);
}

void TextCells::draw_alone(int row, int column) {
  const Cell& cell = cells_[size_t(row)][size_t(column)];
  const int x = column * kCellWidth, y = row * kCellHeight;
  vga_.fill(x, y, x + kCellWidth - 1, y + kCellHeight - 1, uint8_t(cell.attribute >> 4));
  Bitmap16::Hanzi rows = kNarrowBox;
  Bitmap16::Ascii glyph;
  char32_t shown = ShownChar::kBox;
  if (cell.kind == Kind::lead) {
    rows = kHalfBox;
  } else if (font_.ascii(cell.byte, glyph)) {
    for (int i = 0; i < 16; ++i)
      rows[size_t(i)] = uint16_t(glyph[size_t(i)] << 8);
    shown = cell.byte;
  }
  draw_rows(x, y + kGlyphTop, rows, cell.attribute & 15);
  tell(row, column, 1, shown, cell.attribute);
}

void TextCells::draw_pair(int row, int lead_column) {
  const Cell& lead = cells_[size_t(row)][size_t(lead_column)];
  const Cell& trail = cells_[size_t(row)][size_t(lead_column) + 1];
  const int x = lead_column * kCellWidth, y = row * kCellHeight;
  vga_.fill(x, y, x + kCellWidth - 1, y + kCellHeight - 1, uint8_t(lead.attribute >> 4));
  vga_.fill(x + kCellWidth, y, x + 2 * kCellWidth - 1, y + kCellHeight - 1,
            uint8_t(trail.attribute >> 4));
  Bitmap16::Hanzi rows;
  char32_t shown = ShownChar::kBox;
  if (!font_.hanzi(lead.byte, trail.byte, rows))
    rows = kWideBox;
  else if (const char32_t cp = gb2312_to_unicode(lead.byte, trail.byte))
    shown = cp;
  draw_rows(x, y + kGlyphTop, rows, trail.attribute & 15);
  tell(row, lead_column, 2, shown, uint8_t((lead.attribute & 0xF0) | (trail.attribute & 15)));
}

void TextCells::draw_rows(int x, int y, const std::array<uint16_t, 16>& rows, uint8_t colour) {
  for (int i = 0; i < 16; ++i)
    for (uint16_t bits = rows[size_t(i)], dx = 0; bits != 0; bits = uint16_t(bits << 1), ++dx)
      if (bits & 0x8000) vga_.plot(x + dx, y + i, colour);
}

void TextCells::tell(int row, int column, int cells, char32_t cp, uint8_t attribute) {
  if (!text_) return;
  const int y = row * kCellHeight;
  text_->show({column * kCellWidth, y, cells * kCellWidth, std::min(kCellHeight, vga_.height() - y),
               cp, uint8_t(attribute & 15), uint8_t(attribute >> 4), ShownChar::kCells});
}

} // namespace vpc
