// The video BIOS on a powered-on machine: cursor shape and position, and 09h drawing bytes into
// text cells at the cursor.
#include "pc/machine/machine.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

// Starts a headless machine in 640 x 480 graphics, calls its video BIOS through interrupt 10h and
// judges the result by the pixels in the VGA. Text cells are 8 pixels wide and 18 high. If the
// driver check in SetUp fails, GoogleTest does not run the test body.
class VideoBiosCalls : public ::testing::Test {
protected:
  void SetUp() override {
    Settings s;
    s.display = DisplayKind::headless;
    s.qj = false;
    m = std::make_unique<Machine>(s);
    m->graphics.register_driver(gfx::EGAVGA);
    int driver = gfx::DETECT, mode = 0;
    m->graphics.start(&driver, &mode, "");
    ASSERT_EQ(driver, gfx::EGAVGA);
  }
  // AH and AL share one register, so call(0x09, 'W') sends AX = 0x0957; al must stay below 0x100
  // or it would change the function number. The registers come back as the interrupt left them,
  // which is how the tests read the cursor.
  Regs call(uint8_t ah, uint16_t al = 0, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = uint16_t(ah << 8 | al);
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m->interrupt(0x10, r);
    return r;
  }
  void move_to(int row, int column) { call(0x02, 0, 0, 0, uint16_t(row << 8 | column)); }
  // The attribute fills BL and leaves BH, the page, at 0.
  void put(uint8_t byte, uint8_t attribute, uint16_t count = 1) {
    call(0x09, byte, attribute, count);
  }
  // Count of pixels of colour C in the cells from COLUMN on, of ROW.
  int ink(int row, int column, uint8_t c, int cells = 1) const {
    int n = 0;
    for (int y = row * 18; y < row * 18 + 18; ++y)
      for (int x = column * 8; x < (column + cells) * 8; ++x)
        n += m->vga.pixel(x, y) == c;
    return n;
  }
  // Counts a drawn cell in full only if its background is not 0, which is why the tests that use
  // it draw on blue.
  int changed_pixels() const {
    int n = 0;
    for (uint8_t p : m->vga.pixels())
      n += p != 0;
    return n;
  }

  std::unique_ptr<Machine> m;
};

TEST_F(VideoBiosCalls, CursorShapeIsKeptAndBit5OfTheStartLineHidesIt) {
  struct Case {
    uint16_t shape;
    bool hidden;
  };
  // Bit 5 of the start line is 0x2000 in CX. 0x1F1F has the largest start line without it and
  // stays visible.
  const Case cases[] = {
      {0x0607, false}, {0x2121, true}, {0x2000, true}, {0x1F1F, false}, {0x0D0E, false}};
  for (const Case& c : cases) {
    call(0x01, 0, 0, c.shape);
    EXPECT_EQ(call(0x03).cx, c.shape);
    EXPECT_EQ(m->bios.cursor_hidden(), c.hidden) << std::hex << c.shape;
  }
}

TEST_F(VideoBiosCalls, CursorPositionReadsBackRowInDhColumnInDl) {
  move_to(12, 34);
  const Regs r = call(0x03);
  EXPECT_EQ(r.dh(), 12);
  EXPECT_EQ(r.dl(), 34);
  call(0x02, 0, 0x0100, 0, 0x0102); // another page: not this screen's cursor
  // 0x0C22 is still row 12, column 34.
  EXPECT_EQ(call(0x03).dx, 0x0C22);
}

TEST_F(VideoBiosCalls, CharacterGoesIntoTheCellAtTheCursorAndNowhereElse) {
  Bitmap16::Ascii glyph;
  ASSERT_TRUE(m->bitmap16.ascii('W', glyph));
  move_to(3, 7);
  put('W', 0x5B);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t expected = 0;
      // Column 7 covers x 56 to 63 and row 3 covers y 54 to 71.
      if (x >= 56 && x <= 63 && y >= 54 && y <= 71) {
        // The 16 glyph lines sit in an 18-line cell with one background line above and one below,
        // so y = 54 gives -1.
        const int gy = y - 54 - 1;
        // The highest bit is the leftmost pixel. Attribute 0x5B means colour 11 on 5.
        const bool on = gy >= 0 && gy < 16 && (glyph[size_t(gy)] & (0x80 >> (x - 56)));
        expected = on ? 11 : 5;
      }
      ASSERT_EQ(m->vga.pixel(x, y), expected) << "at " << x << "," << y;
    }
  EXPECT_EQ(call(0x03).dx, 0x0307) << "09h leaves the cursor where it was";
}

TEST_F(VideoBiosCalls, CountRepeatsToTheRightAndStopsAtTheRowsEnd) {
  move_to(2, 10);
  put('#', 0x1E, 3);
  for (int c = 10; c < 13; ++c)
    EXPECT_GT(ink(2, c, 14), 0) << "column " << c;
  EXPECT_EQ(ink(2, 13, 14) + ink(2, 13, 1), 0);
  EXPECT_EQ(changed_pixels(), 3 * 8 * 18);

  move_to(5, 78);
  // Only columns 78 and 79 are left of the 80, so two of the five are drawn; with the three
  // before, that makes 5 cells.
  put('#', 0x1E, 5);
  EXPECT_GT(ink(5, 78, 14, 2), 0);
  EXPECT_EQ(ink(6, 0, 14, 3) + ink(6, 0, 1, 3), 0) << "no wrap onto the next row";
  EXPECT_EQ(changed_pixels(), 5 * 8 * 18);

  move_to(8, 0);
  put('#', 0x1E, 0);
  EXPECT_EQ(changed_pixels(), 5 * 8 * 18) << "a count of 0 draws nothing";
}

TEST_F(VideoBiosCalls, GbPairAtTheCursorShowsTheSixteenDotGlyphAcrossBothCells) {
  Bitmap16::Hanzi glyph;
  ASSERT_TRUE(m->bitmap16.hanzi(0xD7, 0xD6, glyph)); // 字
  move_to(4, 20);
  put(0xD7, 0x17);
  move_to(4, 21);
  // The second byte completes the pair, so its call must also redraw the cell to its left. Both
  // halves take its attribute, 14 on 1, and the 7 given with the first byte disappears.
  put(0xD6, 0x1E);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool on = y >= 1 && y <= 16 && (glyph[size_t(y - 1)] & (0x8000 >> x));
      ASSERT_EQ(m->vga.pixel(160 + x, 72 + y), on ? 14 : 1) << "at " << x << "," << y;
    }
  EXPECT_EQ(changed_pixels(), 2 * 8 * 18) << "only the two cells are drawn";
}

TEST_F(VideoBiosCalls, LoneLeadAndInvalidBytesAreVisible) {
  // The bytes stand two columns apart so that no two of them can join into a pair.
  move_to(0, 0);
  put(0xB0, 0x0F); // a lead whose trail never comes
  move_to(0, 2);
  put(0x01, 0x0F);
  move_to(0, 4);
  put(0xFF, 0x0F);
  EXPECT_GT(ink(0, 0, 15), 0);
  EXPECT_GT(ink(0, 2, 15), 0);
  EXPECT_GT(ink(0, 4, 15), 0);
}

} // namespace
} // namespace vpc
