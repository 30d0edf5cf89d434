// The window's icon: transparent cut corners, the program's blue behind a white 字, and the
// 0xAARRGGBB form SDL takes, channel by channel.
#include "pc/displays/window_icon.h"

#include <gtest/gtest.h>

namespace {

using vpc::window::Icon;

TEST(WindowIcon, CornersAreClearAndTheGlyphIsWhiteOnTheProgramsBlue) {
  const Icon icon = vpc::window::window_icon();
  constexpr int n = Icon::kSize;
  for (const auto& [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
    EXPECT_EQ(icon.argb(x, y) >> 24, 0u) << x << "," << y;
  EXPECT_EQ(icon.argb(n / 2, 0) >> 24, 0xFFu) << "the rim is opaque";
  EXPECT_EQ(icon.argb(4, 4), 0xFF0000AAu) << "the program's blue, blue in the low byte";
  // The long stroke across 字 and its vertical below it.
  EXPECT_EQ(icon.argb(n / 2, 21), 0xFFFFFFFFu);
  EXPECT_EQ(icon.argb(n / 2 + 1, 25), 0xFFFFFFFFu);
  // Left and right halves differ: the glyph is not symmetric, so a mirrored copy would show.
  bool mirrored = true;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      mirrored = mirrored && icon.argb(x, y) == icon.argb(n - 1 - x, y);
  EXPECT_FALSE(mirrored);
}

TEST(WindowIcon, ArgbPacksEachChannelInItsOwnByte) {
  Icon icon = vpc::window::window_icon();
  icon.palette[2] = {0x12, 0x34, 0x56, 0x78};
  EXPECT_EQ(icon.argb(4, 4), 0x78123456u);
}

} // namespace
