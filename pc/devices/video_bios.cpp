#include "devices/video_bios.h"

#include "korva/text_cells.h"

namespace vpc {

void VideoBios::call(Regs& r) {
  switch (VideoFunction(r.ah())) {
  case VideoFunction::set_cursor_shape: cursor_shape_ = r.cx; break;
  case VideoFunction::set_cursor_position:
    if (r.bh() == 0) {
      row_ = r.dh();
      column_ = r.dl();
    }
    break;
  case VideoFunction::read_cursor:
    r.cx = cursor_shape_;
    r.set_dh(uint8_t(row_));
    r.set_dl(uint8_t(column_));
    break;
  case VideoFunction::write_character:
    // Count CX repeats to the right; the cursor itself does not move.
    for (int i = 0; i < r.cx && column_ + i < TextCells::kColumns; ++i)
      cells_.write(row_, column_ + i, r.al(), r.bl());
    break;
  default: break;
  }
}

} // namespace vpc
