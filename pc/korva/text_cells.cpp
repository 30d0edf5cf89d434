// PLACEHOLDER until text cells land.
#include "text_cells.h"

#include "../glyphs/bitmap16.h"
namespace vpc {
TextCells::TextCells(Vga& vga, Bitmap16& font) : vga_(vga), font_(font) {}
void TextCells::write(int row, int column, uint8_t, uint8_t attribute) {
  vga_.fill(column * 8, row * 18, column * 8 + 7, row * 18 + 17, attribute >> 4);
}
} // namespace vpc
