// The video BIOS, interrupt 10h, as the host system extends it in graphics mode: 01h cursor
// shape, 02h cursor position, 03h read cursor, 09h character and attribute at the cursor (drawn
// into the 8 x 18 text cell by the host).
#pragma once

#include "pc.h"

#include <cstdint>

namespace vpc {

class TextCells;

// The functions of interrupt 10h it answers, by AH.
enum class VideoFunction : uint8_t {
  set_cursor_shape = 0x01,    // CX: start and end scan lines; bit 5 of the start hides it
  set_cursor_position = 0x02, // BH page, DH row, DL column
  read_cursor = 0x03,         // CX the shape, DH row, DL column
  write_character = 0x09,     // AL the byte, BL its attribute, CX how many, at the cursor
};

class VideoBios {
public:
  static constexpr int kInterrupt = 0x10;

  explicit VideoBios(TextCells& cells) : cells_(cells) {}
  void call(Regs& r);

  uint16_t cursor_shape() const { return cursor_shape_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  // Bit 5 of the start scan line switches the cursor off.
  bool cursor_hidden() const { return (cursor_shape_ >> 8) & 0x20; }

private:
  TextCells& cells_;
  uint16_t cursor_shape_ = 0x0607; // the text modes' underline cursor
  int row_ = 0, column_ = 0;
};

} // namespace vpc
