// The window's icon, drawn here: the character 字 in white on the program's blue, in a 32 x 32
// square with a dark rim and cut corners. Indexed, like the screen; the desktop entry's icon is
// written from the same pixels at build time.
#pragma once

#include <array>
#include <cstdint>

namespace vpc::window {

struct Icon {
  static constexpr int kSize = 32;
  std::array<uint8_t, kSize * kSize> index{}; // one palette index a pixel, row by row
  struct Colour {
    uint8_t r, g, b, a;
  };
  std::array<Colour, 4> palette{}; // 0 is fully transparent
  // The pixel at X, Y as 0xAARRGGBB.
  uint32_t argb(int x, int y) const;
};

Icon window_icon();

} // namespace vpc::window
