// The main screen's regions as start-up draws them.
#include "pc/machine/machine.h"
#include "program/fonts/settings_record.h"
#include "program/screen/main_screen.h"
#include "program/screen/primitives.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

namespace {

class MainScreenTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    write_zel({0, 1, 3, 2});
    power_on();
    open_zel();
    ASSERT_EQ(READCFG(), 1);
    start_graphics();
    // What the screen showed before the drawing: rows 451-479 must keep it.
    for (int y = 451; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        m().vga.plot(x, y, uint8_t(x % 16));
    take_console();
    DRAWMAINSCREEN();
  }
};

TEST_F(MainScreenTest, TitleBandAndWorkAreaShareTheirFrameRows) {
  const int frame[7] = {10, 11, 12, 11, 10, 1, 0};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(px(40, i), frame[i]) << "title row " << i;
  EXPECT_EQ(px(40, 50), 1);
  // Rows 95-99: the work area's top frame, the same colours as the title's bottom frame.
  const int shared[5] = {10, 11, 12, 11, 10};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(px(40, 95 + i), shared[i]) << "row " << 95 + i;
  EXPECT_EQ(px(40, 100), 8);
  EXPECT_EQ(px(40, 101), 0);
  EXPECT_EQ(px(10, 300), 8);
  EXPECT_EQ(px(5, 300), 8);
  EXPECT_EQ(px(6, 300), 0);
  EXPECT_EQ(px(640 - 1 - 2, 300), 12);
  EXPECT_EQ(m().vga.dac(56), (vpc::Rgb6{28, 31, 33}));
}

TEST_F(MainScreenTest, ListWindowsAreBlueWithTheFocusOutlineOnTheStyleList) {
  for (int y : {120, 121, 270, 419, 420}) {
    EXPECT_EQ(px(20, y), 15);
    EXPECT_EQ(px(190, y), 15);
    EXPECT_EQ(px(200, y), 7);
    EXPECT_EQ(px(369, y), 7);
  }
  EXPECT_EQ(px(105, 121), 15);
  EXPECT_EQ(px(105, 122), 1);
  EXPECT_EQ(px(22, 400), 1);
  EXPECT_EQ(px(285, 122), 1);
  EXPECT_EQ(px(202, 410), 1);
  EXPECT_EQ(px(195, 300), 8); // the work area between the two windows
}

TEST_F(MainScreenTest, PreviewWindowKeepsItsRowsAboveTheUsagePanel) {
  // Column 383 is inset 3 of both framed boxes.
  EXPECT_EQ(px(383, 150), 11);
  EXPECT_EQ(px(386, 150), 0); // the preview window's inner black line
  EXPECT_EQ(px(385, 150), 2);
  EXPECT_EQ(px(500, 126), 0);
  EXPECT_EQ(px(500, 191), 0);
  const int usage_top[7] = {10, 11, 12, 11, 10, 2, 0};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(px(500, 192 + i), usage_top[i]) << "row " << 192 + i;
  EXPECT_EQ(px(609, 300), 0);
  EXPECT_EQ(px(500, 414), 0);
}

TEST_F(MainScreenTest, UsagePanelTextFillsItsCells) {
  const struct {
    int column, row, bytes, colour;
  } lines[] = {{57, 12, 11, 15}, {50, 14, 24, 14}, {50, 15, 24, 14}, {50, 16, 24, 14},
               {50, 17, 24, 14}, {50, 18, 24, 14}, {50, 20, 24, 14}, {50, 21, 24, 14}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.row);
    int glyph = 0;
    for (int y = 18 * l.row; y < 18 * l.row + 18; ++y)
      for (int x = 8 * l.column; x < 8 * (l.column + l.bytes); ++x) {
        ASSERT_TRUE(px(x, y) == 2 || px(x, y) == l.colour) << x << "," << y;
        glyph += px(x, y) == l.colour;
      }
    EXPECT_GT(glyph, 5 * l.bytes);
    // The cell after the last byte is the panel's plain fill.
    for (int y = 18 * l.row; y < 18 * l.row + 18; ++y)
      EXPECT_EQ(px(8 * (l.column + l.bytes) + 3, y), 2);
  }
  for (int y = 18 * 19; y < 18 * 20; ++y)
    for (int x = 400; x < 592; ++x)
      ASSERT_EQ(px(x, y), 2) << "row 19 stays empty";
}

TEST_F(MainScreenTest, WritesTheTitleThenBothListsAndDrawsNothingBelowTheWorkArea) {
  const auto written = sequences(take_console());
  ASSERT_EQ(written.size(), 1u + 4 * 2 + 1 + 9);
  EXPECT_EQ(written[0], "[{@64,64=3(7)1|20-80" + gb("ZEL 字 体 设 置") + "}]");
  for (int y = 451; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(px(x, y), x % 16) << x << "," << y;
}

} // namespace
