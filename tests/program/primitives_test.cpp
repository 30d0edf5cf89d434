// Drawing primitives on the machine's framebuffer and DAC.
#include "pc/machine/machine.h"
#include "pc/pc.h"
#include "program/app/run.h"
#include "program/screen/primitives.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class PrimitivesTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    power_on();
    start_graphics();
  }
  // The colour of the one-pixel ring at INSET inside (x1, y1)-(x2, y2), if it is uniform.
  int ring(int x1, int y1, int x2, int y2, int inset) {
    const int l = x1 + inset, t = y1 + inset, r = x2 - inset, b = y2 - inset;
    const int c = px(l, t);
    for (int x = l; x <= r; ++x)
      if (px(x, t) != c || px(x, b) != c) return -1;
    for (int y = t; y <= b; ++y)
      if (px(l, y) != c || px(r, y) != c) return -1;
    return c;
  }
  std::vector<uint8_t> screen() {
    auto p = m().vga.pixels();
    return {p.begin(), p.end()};
  }
};

TEST_F(PrimitivesTest, PaletteWritesOneDacRegister) {
  PALETTE(56, 28, 31, 33);
  EXPECT_EQ(m().vga.dac(56), (vpc::Rgb6{28, 31, 33}));
  EXPECT_EQ(m().vga.dac(57), (vpc::Rgb6{21, 21, 63})); // the next register is untouched
  EXPECT_EQ(m().vga.colours()[8], (vpc::Rgb8{113, 125, 134}));
}

TEST_F(PrimitivesTest, BoxFramesInsetsByInsideFlag) {
  struct Case {
    int inside;
    int rings[8]; // colour at insets 0-7
  };
  const Case cases[] = {{0, {10, 11, 12, 11, 10, 0, 7, 7}}, {1, {10, 11, 12, 11, 10, 7, 0, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inside);
    PALETTE(58, 1, 2, 3);
    vpc::gfx::set_fill_solid(4);
    vpc::gfx::bar(150, 150, 490, 320);
    BOX(160, 162, 480, 306, 7, c.inside);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(ring(160, 162, 480, 306, i), c.rings[i]) << "inset " << i;
    // The fill reaches the middle and nothing outside the box changed.
    EXPECT_EQ(px(320, 234), 7);
    EXPECT_EQ(ring(159, 161, 481, 307, 0), 4);
    EXPECT_EQ(m().vga.dac(58), (vpc::Rgb6{47, 32, 22}));
    EXPECT_EQ(m().vga.dac(59), (vpc::Rgb6{52, 37, 22}));
    EXPECT_EQ(m().vga.dac(60), (vpc::Rgb6{57, 42, 22}));
  }
}

TEST_F(PrimitivesTest, RectDrawsThicknessInwardsAndKeepsColour) {
  RECT(10, 10, 50, 40, 14, 2);
  EXPECT_EQ(ring(10, 10, 50, 40, 0), 14);
  EXPECT_EQ(ring(10, 10, 50, 40, 1), 14);
  EXPECT_EQ(ring(10, 10, 50, 40, 2), 0);
  EXPECT_EQ(px(9, 10), 0);
  const auto before = screen();
  RECT(100, 100, 200, 200, 9, 0);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(m().graphics.color(), 9);
}

TEST_F(PrimitivesTest, RectBoxFillsThenOutlines) {
  RECTBOX(20, 120, 190, 420, 15, 1, 2);
  EXPECT_EQ(ring(20, 120, 190, 420, 0), 15);
  EXPECT_EQ(ring(20, 120, 190, 420, 1), 15);
  EXPECT_EQ(ring(20, 120, 190, 420, 2), 1);
  EXPECT_EQ(px(100, 300), 1);
}

TEST_F(PrimitivesTest, PutStrWritesOneCellPerByteWithItsAttribute) {
  struct Case {
    int c1, c2;
  };
  for (const Case c : {Case{7, 15}, Case{2, 14}}) {
    SCOPED_TRACE(c.c1 * 16 + c.c2);
    vpc::gfx::set_fill_solid(4);
    vpc::gfx::bar(0, 0, 639, 479);
    PUTSTR(10, 3, "AB", c.c1, c.c2);
    // Cells 10 and 11 of row 3 hold background and glyph colours only; cell 12 is untouched.
    int glyph = 0;
    for (int y = 54; y < 72; ++y)
      for (int x = 80; x < 96; ++x) {
        const int p = px(x, y);
        ASSERT_TRUE(p == c.c1 || p == c.c2) << x << "," << y << " = " << p;
        glyph += p == c.c2;
      }
    EXPECT_GT(glyph, 10);
    EXPECT_EQ(px(96, 60), 4);
    EXPECT_EQ(px(79, 60), 4);
    EXPECT_EQ(px(85, 53), 4);
    EXPECT_EQ(px(85, 72), 4);
    EXPECT_EQ(m().bios.cursor_column(), 11); // the cursor stops on the last byte
    EXPECT_EQ(m().bios.cursor_row(), 3);
  }
}

TEST_F(PrimitivesTest, PutStrOfNothingDrawsNothingAndKeepsTheCursor) {
  PUTSTR(5, 5, "x", 7, 0);
  const auto before = screen();
  PUTSTR(40, 20, "", 7, 15);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(m().bios.cursor_column(), 5);
  EXPECT_EQ(m().bios.cursor_row(), 5);
}

TEST_F(PrimitivesTest, CursorShape2121HidesTheCursor) {
  EXPECT_FALSE(m().bios.cursor_hidden());
  SETCURSORTYPE(0x2121);
  EXPECT_EQ(m().bios.cursor_shape(), 0x2121);
  EXPECT_TRUE(m().bios.cursor_hidden());
}

TEST_F(PrimitivesTest, SavedCellsComeBackExactlyOverTheirPixelRectangle) {
  // A pattern with a distinct value at every pixel of the rectangle and around it.
  for (int y = 150; y < 320; ++y)
    for (int x = 150; x < 520; ++x)
      m().vga.plot(x, y, uint8_t((x * 3 + y * 5) & 15));
  const auto before = screen();
  char* buffer = static_cast<char*>(vpc::dos_alloc(30000));
  ASSERT_NE(buffer, nullptr);
  SAVEIMG(20, 9, 62, 16, buffer);
  EXPECT_EQ(uint8_t(buffer[0]) | uint8_t(buffer[1]) << 8, 344);
  EXPECT_EQ(uint8_t(buffer[2]) | uint8_t(buffer[3]) << 8, 146);
  EXPECT_LE(vpc::gfx::image_size(160, 162, 503, 307), 30000u);
  vpc::gfx::set_fill_solid(0);
  vpc::gfx::bar(0, 0, 639, 479);
  RESTIMG(20, 9, buffer);
  const auto after = screen();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 160 && x <= 503 && y >= 162 && y <= 307;
      const size_t i = size_t(y) * 640 + x;
      ASSERT_EQ(after[i], inside ? before[i] : 0) << x << "," << y;
    }
}

} // namespace
