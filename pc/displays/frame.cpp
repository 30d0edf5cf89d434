#include "displays/frame.h"

#include "devices/vga.h"

namespace vpc {

Frame frame_of(const Vga& vga) {
  if (!vga.graphics()) return {};
  return {vga.width(), vga.height(), vga.pixels(), vga.colours()};
}

} // namespace vpc
