#include "devices/video_bios.h"

#include "korva/text_cells.h"

namespace vpc {

void VideoBios::call(Regs& r) {
  switch (r.ah()) {
  case 0x01: cursor_shape_ = r.cx; break;
  case 0x02:
    if (r.bh() == 0) {
      row_ = r.dh();
      column_ = r.dl();
    }
    break;
  case 0x03:
    r.cx = cursor_shape_;
    r.set_dh(uint8_t(row_));
    r.set_dl(uint8_t(column_));
    break;
  case 0x09:
    // Count CX repeats to the right; the cursor itself does not move.
    for (int i = 0; i < r.cx && column_ + i < 80; ++i)
      cells_.write(row_, column_ + i, r.al(), r.bl());
    break;
  default: break;
  }
}

} // namespace vpc
