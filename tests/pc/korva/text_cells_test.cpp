// Text cells drawn on the framebuffer: where each cell lies, how the attribute's nibbles colour
// it, GB2312 pairs across two cells, the stand-ins for bytes without a glyph, and overwriting.
#include "pc/devices/vga.h"
#include "pc/glyphs/bitmap16.h"
#include "pc/korva/text_cells.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <vector>

namespace vpc {
namespace {

// A stray pixel is noticed only if its colour differs from this one. Apart from the 0x70 case, the
// attributes used here have no 7 in either nibble.
constexpr uint8_t kScreenColour = 7; // the screen is painted with this before each test

// All four edges are inclusive, so a right edge below the left one gives an empty rectangle that
// contains no pixel.
struct Rect {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Cells are 8 wide and 18 high. Row 2, column 5 gives left 40, top 36, right 47 and bottom 53;
// with two cells the right edge is 55.
Rect cell_rect(int row, int column, int cells = 1) {
  return {column * 8, row * 18, column * 8 + 8 * cells - 1, row * 18 + 17};
}

// The pixels of R, row by row.
std::vector<uint8_t> picture(const Vga& vga, Rect r) {
  // Positions are not kept, so cells at different places on the screen can be compared with each
  // other.
  std::vector<uint8_t> out;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      out.push_back(vga.pixel(x, y));
  return out;
}

// Adding the counts of an attribute's two colours and comparing with the area, 8 * 18 = 144 for
// one cell, shows that no third colour is left in it.
int count_colour(const Vga& vga, Rect r, uint8_t c) {
  int n = 0;
  for (uint8_t p : picture(vga, r))
    n += p == c;
  return n;
}

class TextCellsDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    vga.set_mode(640, 480);
    // The corners are inclusive: 639 and 479 are the last column and line.
    vga.fill(0, 0, 639, 479, kScreenColour);
  }
  // Every pixel outside R still has the screen colour.
  void expect_untouched_outside(Rect r) const {
    // Counted and checked once, so a bad fill gives one failure rather than one for each pixel.
    int stray = 0;
    for (int y = 0; y < vga.height(); ++y)
      for (int x = 0; x < vga.width(); ++x)
        if (!r.contains(x, y) && vga.pixel(x, y) != kScreenColour) ++stray;
    EXPECT_EQ(stray, 0) << "pixels changed outside the cells written";
  }
  // What BYTES look like written from COLUMN on a fresh screen, as a picture of their cells.
  std::vector<uint8_t> fresh(int row, int column, std::initializer_list<uint8_t> bytes,
                             uint8_t attribute, int cells) {
    // A new screen and a new TextCells have no earlier bytes to pair with or clean up, so the
    // result is the reference for the overwriting tests. The bytes go into neighbouring columns
    // from left to right, which lets a lead and its trail join.
    Vga other;
    other.set_mode(640, 480);
    other.fill(0, 0, 639, 479, kScreenColour);
    TextCells t(other, font);
    int c = column;
    for (uint8_t b : bytes)
      t.write(row, c++, b, attribute);
    return picture(other, cell_rect(row, column, cells));
  }

  Vga vga;
  Bitmap16 font;
  // Declared last, so that the screen and the font it is given are built before it and destroyed
  // after it.
  TextCells cells{vga, font};
};

// The expected colours are written out rather than computed from the attribute, so the test
// doesn't repeat the arithmetic it checks.
struct AttributeCase {
  uint8_t attribute, background, foreground;
};

// The nibbles are printed one by one, since 0x0F as a single number would lose its leading zero.
void PrintTo(const AttributeCase& c, std::ostream* os) {
  *os << "attribute " << std::hex << std::uppercase << int(c.attribute >> 4)
      << int(c.attribute & 15);
}

class TextCellsAttribute : public TextCellsDrawing,
                           public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(TextCellsAttribute, AsciiGlyphOneRowDownInForegroundOverBackground) {
  const AttributeCase& c = GetParam();
  Bitmap16::Ascii glyph;
  ASSERT_TRUE(font.ascii('A', glyph));
  cells.write(2, 5, 'A', c.attribute);
  const Rect r = cell_rect(2, 5);
  // Plain numbers pin down cell_rect itself, on which the other tests rely.
  ASSERT_EQ(r.left, 40);
  ASSERT_EQ(r.top, 36);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 8; ++x) {
      // The 16 glyph rows lie in cell rows 1 to 16, leaving rows 0 and 17 as background. The range
      // test comes first, so y - 1 never indexes outside the glyph. Bit 0x80 is the leftmost
      // pixel; x = 3 tests 0x10.
      const bool ink = y >= 1 && y <= 16 && (glyph[size_t(y - 1)] & (0x80 >> x));
      ASSERT_EQ(vga.pixel(40 + x, 36 + y), ink ? c.foreground : c.background)
          << "at cell pixel " << x << "," << y;
    }
  expect_untouched_outside(r);
}

// 0x1E and 0xE1 would pass for each other if the nibbles were swapped. Backgrounds 14 and 12 show
// that the high nibble's top bit counts as part of the colour.
INSTANTIATE_TEST_SUITE_P(Nibbles, TextCellsAttribute,
                         ::testing::Values(AttributeCase{0x1E, 1, 14}, AttributeCase{0xE1, 14, 1},
                                           AttributeCase{0x70, 7, 0}, AttributeCase{0xC3, 12, 3},
                                           AttributeCase{0x0F, 0, 15}),
                         support::case_name);

TEST_F(TextCellsDrawing, PairBecomesOneSixteenDotGlyphInTheTrailsColour) {
  Bitmap16::Hanzi glyph;
  ASSERT_TRUE(font.hanzi(0xBA, 0xBA, glyph)); // 汉
  // The two cells get different foregrounds, 15 and 14, so finding 14 in the left half shows that
  // the lead's cell was drawn again when the trail came.
  cells.write(3, 10, 0xBA, 0x1F);
  cells.write(3, 11, 0xBA, 0x2E);
  const Rect r = cell_rect(3, 10, 2);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 16; ++x) {
      // A row is 16 bits across both cells: x = 7 tests 0x0100 in the left cell and x = 8 tests
      // 0x0080 in the right one.
      const bool ink = y >= 1 && y <= 16 && (glyph[size_t(y - 1)] & (0x8000 >> x));
      const uint8_t background = x < 8 ? 1 : 2; // each cell keeps its own
      ASSERT_EQ(vga.pixel(80 + x, 54 + y), ink ? 14 : background) << "at " << x << "," << y;
    }
  expect_untouched_outside(r);
}

TEST_F(TextCellsDrawing, LoneLeadIsVisibleAndUnlikeAnyOtherStandIn) {
  cells.write(0, 0, 0xBA, 0x1E);
  const std::vector<uint8_t> lead = picture(vga, cell_rect(0, 0));
  EXPECT_GT(count_colour(vga, cell_rect(0, 0), 14), 0);
  // A space gives a plain background, so the waiting lead must differ both from an empty cell and
  // from a byte that has no glyph.
  EXPECT_NE(lead, fresh(0, 0, {' '}, 0x1E, 1));
  EXPECT_NE(lead, fresh(0, 0, {0x80}, 0x1E, 1)) << "a waiting lead should look unlike junk";
}

TEST_F(TextCellsDrawing, LeadAtTheEndOfARowDoesNotPairWithTheNextRow) {
  // Column 79 is the last of 80. Counted along the grid, the two cells are neighbours, 4 * 80 + 79
  // = 399 and 5 * 80 = 400, so pairing must look at the row as well.
  cells.write(4, 79, 0xBA, 0x1E);
  cells.write(5, 0, 0xBA, 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(4, 79)), fresh(4, 79, {0xBA}, 0x1E, 1));
  EXPECT_EQ(picture(vga, cell_rect(5, 0)), fresh(5, 0, {0xBA}, 0x1E, 1));
}

TEST_F(TextCellsDrawing, BytesWithoutAGlyphAreDrawnVisibly) {
  // Control codes, DEL and the bytes on either side of the GB2312 range 0xA1 to 0xFE.
  const uint8_t bytes[] = {0x00, 0x07, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F, 0x80, 0x9F, 0xA0, 0xFF};
  int column = 0;
  for (uint8_t b : bytes) {
    cells.write(1, column, b, 0x4A);
    const Rect r = cell_rect(1, column);
    EXPECT_GT(count_colour(vga, r, 10), 0) << "byte " << int(b);
    EXPECT_EQ(count_colour(vga, r, 10) + count_colour(vga, r, 4), 8 * 18) << "byte " << int(b);
    // A column is left free so that no byte has a written neighbour.
    column += 2;
  }
}

TEST_F(TextCellsDrawing, ThirdGbByteAfterAPairWaitsAsANewLead) {
  cells.write(6, 20, 0xBA, 0x1E);
  cells.write(6, 21, 0xBA, 0x1E);
  // 0xD7 would also be a valid trail, but the byte before it already ends a pair and must not
  // serve as a lead.
  cells.write(6, 22, 0xD7, 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(6, 20, 2)), fresh(6, 20, {0xBA, 0xBA}, 0x1E, 2));
  EXPECT_EQ(picture(vga, cell_rect(6, 22)), fresh(6, 22, {0xD7}, 0x1E, 1));
}

TEST_F(TextCellsDrawing, ByteBetweenLeadAndGbByteBreaksThePair) {
  cells.write(6, 30, 0xBA, 0x1E);
  cells.write(6, 31, 'x', 0x1E);
  cells.write(6, 32, 0xBA, 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(6, 30, 3)), fresh(6, 30, {0xBA, 'x', 0xBA}, 0x1E, 3));
  // Checked alone as well: the earlier 0xBA two columns back must have no effect on it.
  EXPECT_EQ(picture(vga, cell_rect(6, 32)), fresh(6, 32, {0xBA}, 0x1E, 1));
}

TEST_F(TextCellsDrawing, NewPairWrittenOverAnOldOneShowsOnlyTheNewCharacter) {
  cells.write(7, 40, 0xBA, 0x1E); // 汉
  cells.write(7, 41, 0xBA, 0x1E);
  // Replaces the lead while the old trail still stands beside it; once the new trail follows,
  // nothing of 汉 may remain.
  cells.write(7, 40, 0xD7, 0x1E); // 字
  cells.write(7, 41, 0xD6, 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(7, 40, 2)), fresh(7, 40, {0xD7, 0xD6}, 0x1E, 2));
}

TEST_F(TextCellsDrawing, AsciiOverALeadLeavesItsTrailAsALoneByte) {
  cells.write(8, 10, 0xBA, 0x1E);
  cells.write(8, 11, 0xBA, 0x2E);
  // The byte left at column 11 could be a lead by its value, yet it came as a trail, so it is
  // expected to look like 0xFF and not like a waiting lead.
  cells.write(8, 10, 'x', 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(8, 10)), fresh(8, 10, {'x'}, 0x1E, 1));
  // No half of the old character remains: the trail shows the lone-byte box in its own colours.
  EXPECT_EQ(picture(vga, cell_rect(8, 11)), fresh(8, 11, {0xFF}, 0x2E, 1));
}

TEST_F(TextCellsDrawing, NewTrailOverAnOldOnePairsWithTheLeadBeforeIt) {
  cells.write(9, 0, 0xBA, 0x1E);
  cells.write(9, 1, 0xBA, 0x1E);
  // 0xD7 could start a character too, but with a lead just before it, it completes the pair BA D7.
  cells.write(9, 1, 0xD7, 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(9, 0, 2)), fresh(9, 0, {0xBA, 0xD7}, 0x1E, 2));
}

TEST_F(TextCellsDrawing, AsciiOverATrailLeavesTheLeadWaiting) {
  cells.write(9, 10, 0xBA, 0x1E);
  cells.write(9, 11, 0xBA, 0x1E);
  // The lead's cell must lose its half of the character and go back to the waiting look.
  cells.write(9, 11, 'y', 0x1E);
  EXPECT_EQ(picture(vga, cell_rect(9, 10, 2)), fresh(9, 10, {0xBA, 'y'}, 0x1E, 2));
}

TEST_F(TextCellsDrawing, PairTheFontLacksIsABoxAcrossBothCells) {
  cells.write(10, 0, 0xAA, 0x1E); // row 0x2A of GB2312 is empty
  cells.write(10, 1, 0xA1, 0x1E);
  const Rect r = cell_rect(10, 0, 2);
  EXPECT_GT(count_colour(vga, cell_rect(10, 0), 14), 0);
  EXPECT_GT(count_colour(vga, cell_rect(10, 1), 14), 0);
  // Both cells hold only the attribute's two colours: 16 * 18 = 288 pixels.
  EXPECT_EQ(count_colour(vga, r, 14) + count_colour(vga, r, 1), 16 * 18);
  EXPECT_NE(picture(vga, r), fresh(10, 0, {0xAA, 'x'}, 0x1E, 2))
      << "the pair must replace the waiting lead";
}

TEST_F(TextCellsDrawing, WritesOutsideTheGridAreIgnored) {
  cells.write(-1, 0, 'A', 0x1E);
  cells.write(0, -1, 'A', 0x1E);
  // kRows and kColumns are the first indexes past the grid.
  cells.write(TextCells::kRows, 0, 'A', 0x1E);
  cells.write(0, TextCells::kColumns, 'A', 0x1E);
  cells.write(1000, 1000, 'A', 0x1E);
  // The empty rectangle excludes nothing, so the whole screen is checked.
  expect_untouched_outside({0, 0, -1, -1});
}

TEST_F(TextCellsDrawing, LastRowIsClippedAtTheScreensBottom) {
  cells.write(26, 0, 0xBA, 0x1E); // rows 468..485 on a 480-line screen
  cells.write(26, 1, 0xBA, 0x1E);
  expect_untouched_outside(cell_rect(26, 0, 2));
  EXPECT_EQ(vga.pixel(0, 479), 1);
  EXPECT_EQ(vga.pixel(0, 467), kScreenColour);
}

TEST(TextCellsClipping, TinyScreenTakesOnlyWhatFits) {
  Vga vga;
  // The first cell fits in width, the second keeps only 4 of its 8 columns, and both are cut to 10
  // of 18 lines. The later writes start at x = 40 and y = 54, wholly off the screen.
  vga.set_mode(12, 10);
  Bitmap16 font;
  TextCells cells(vga, font);
  cells.write(0, 0, 0xBA, 0x3E);
  cells.write(0, 1, 0xBA, 0x3E);
  cells.write(0, 5, 'A', 0x3E);
  cells.write(3, 0, 'A', 0x3E);
  int ink = 0;
  for (uint8_t p : vga.pixels()) {
    // The two clipped cells cover the whole screen, so any other colour means a pixel was left
    // undrawn.
    ASSERT_TRUE(p == 3 || p == 14);
    ink += p == 14;
  }
  EXPECT_GT(ink, 0);
}

TEST(TextCellsMissingFonts, EveryByteFallsBackToAVisibleBox) {
  ::testing::internal::CaptureStderr();
  Vga vga;
  vga.set_mode(640, 480);
  // Neither source exists, so no glyph can be found for any byte, whether ASCII or a GB2312 pair.
  Bitmap16 font(Bitmap16::Sources{"/nonexistent/gb16st.pcf.gz", "/nonexistent/unifont.hex"});
  TextCells cells(vga, font);
  cells.write(0, 0, 'A', 0x1E);
  cells.write(0, 2, 0x80, 0x1E);
  cells.write(0, 4, 0xBA, 0x1E);
  cells.write(0, 5, 0xBA, 0x1E);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(picture(vga, cell_rect(0, 0)), picture(vga, cell_rect(0, 2)))
      << "a missing glyph looks like a byte that has none";
  EXPECT_GT(count_colour(vga, cell_rect(0, 0), 14), 0);
  EXPECT_GT(count_colour(vga, cell_rect(0, 4), 14), 0);
  // The trail's cell needs ink of its own, as the box for a missing pair spans both cells.
  EXPECT_GT(count_colour(vga, cell_rect(0, 5), 14), 0);
}

} // namespace
} // namespace vpc
