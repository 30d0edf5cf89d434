#include "displays/window_icon.h"

#include <string_view>

namespace vpc::window {
namespace {

// 字 at 16 x 16, each dot two pixels square in the icon.
constexpr std::string_view kGlyph[16] = {
    "................", //
    ".......##.......", //
    "........##......", //
    ".##############.", //
    ".##..........##.", //
    ".##..........##.", //
    "....########....", //
    "..........##....", //
    ".........##.....", //
    "........##......", //
    ".##############.", //
    "........##......", //
    "........##......", //
    "........##......", //
    "......###.......", //
    "................", //
};

enum : uint8_t { kClear, kRim, kBlue, kWhite };

} // namespace

uint32_t Icon::argb(int x, int y) const {
  const Colour c = palette[index[size_t(y) * kSize + size_t(x)]];
  return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

Icon window_icon() {
  Icon icon;
  // The program's blue background and white text, the rim a darker blue.
  icon.palette = {{{0, 0, 0, 0}, {0, 0, 85, 255}, {0, 0, 170, 255}, {255, 255, 255, 255}}};
  constexpr int n = Icon::kSize;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int dx = x < n / 2 ? x : n - 1 - x, dy = y < n / 2 ? y : n - 1 - y;
      uint8_t v = kBlue;
      if (dx + dy < 2)
        v = kClear; // the cut corner
      else if (dx == 0 || dy == 0 || dx + dy == 2)
        v = kRim;
      else if (kGlyph[y / 2][x / 2] == '#')
        v = kWhite;
      icon.index[size_t(y) * n + size_t(x)] = v;
    }
  return icon;
}

} // namespace vpc::window
