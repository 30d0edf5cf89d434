// The style list: moves, focus hand-over, and the road of one choice through both lists.
#include "expected_sequences.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/menus/style_list.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

namespace {

class StyleListTest : public ProgramTest {
protected:
  // Runs the main loop over KEYS (ending with Esc in the style list); returns its sequences.
  std::vector<std::string> run(const std::string& keys,
                               const std::vector<uint8_t>& record = {0, 1, 3, 2}) {
    original_ = write_zel(record);
    power_on(keys);
    open_zel();
    EXPECT_EQ(READCFG(), 1);
    start_graphics();
    EDITMAINMENU();
    return sequences(take_console());
  }
  int outline(int x1, int y1, int x2, int y2) {
    const int c = px(x1, y1);
    return c == px(x2, y2) && c == px(x1 + 1, y1 + 1) && c == px(x2 - 1, y2 - 1) ? c : -1;
  }
  std::vector<uint8_t> original_;
};

TEST_F(StyleListTest, MoveRedrawsOldEntryPlainThenNewEntryWithPreview) {
  const struct {
    const char* keys;
    int from, to;
  } cases[] = {{"Down Esc", 0, 1}, {"End Esc", 0, 3}, {"End Up Esc", 3, 2}, {"End Home Esc", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto written = run(c.keys);
    ASSERT_GE(written.size(), 5u);
    const std::vector<std::string> last(written.end() - 5, written.end());
    EXPECT_EQ(last, expect::join({expect::style_entry(c.from, c.from, false),
                                  expect::style_entry(c.to, c.to, true)}));
    EXPECT_EQ(MAINMENU.CURITEM, c.to);
  }
}

TEST_F(StyleListTest, KeysWithoutMeaningWriteNothing) {
  const std::string cases[] = {
      "Up Esc", "Home Esc", "End Down Esc",
      "Left PgUp PgDn a 7 Space F5 F6 F7 F8 F9 F10 Ins Del Ctrl-C Backspace Esc",
      std::string("Shift-F2 Shift-F3 Shift-F4 Ctrl-F2 Ctrl-F3 Ctrl-F4 Alt-F2 Alt-F3 Alt-F4 ") +
          "Shift-Tab Ctrl-Tab Alt-Tab Ctrl-Enter Ctrl-Home Ctrl-End Alt-Up Ctrl-Down Ctrl-Right " +
          "Alt-X Alt-Esc F11 Esc"};
  const size_t move = 5;
  for (const std::string& keys : cases) {
    SCOPED_TRACE(keys);
    const auto written = run(keys);
    EXPECT_EQ(written.size(), keys.rfind("End", 0) == 0 ? move : 0u);
  }
}

TEST_F(StyleListTest, FocusMovesToTheFontListAndBackWithTheOutlines) {
  for (const char* enter : {"Tab", "Enter", "Right"}) {
    SCOPED_TRACE(enter);
    // The font list's Esc returns the focus; the outlines are checked in the snapshot.
    const auto written =
        run(std::string(enter) + " snap:" + (dir_ / "in.png").string() + " Esc Esc");
    Png in;
    ASSERT_TRUE(read_png((dir_ / "in.png").string(), in));
    EXPECT_EQ(in.at(20, 300), 7);
    EXPECT_EQ(in.at(21, 300), 7);
    EXPECT_EQ(in.at(200, 300), 15);
    EXPECT_EQ(in.at(201, 300), 15);
    EXPECT_EQ(outline(20, 120, 190, 420), 15);
    EXPECT_EQ(outline(200, 120, 369, 420), 7);
    // Entering writes the highlighted row and the preview; leaving the row and the entry.
    EXPECT_EQ(written, expect::join({{expect::font_row(0, 0, true), expect::preview(0)},
                                     {expect::font_row(0, 0, false)},
                                     expect::style_entry(0, 0, true)}));
  }
}

TEST_F(StyleListTest, RoadOfOneChoice) {
  // 黑 is slot 2; in the font list, seven steps down from 黑体简 (2) reach 魏碑简 (9), which
  // turns the window so that 9 is its top row.
  const auto written = run("Down Down Enter Down*7 Enter Esc");
  std::vector<std::string> want =
      expect::join({expect::style_entry(0, 0, false),
                    expect::style_entry(1, 1, true),
                    expect::style_entry(1, 1, false),
                    expect::style_entry(2, 2, true),
                    {expect::font_row(2, 2, true), expect::preview(2)}});
  for (int i = 3; i <= 8; ++i)
    want = expect::join({want,
                         {expect::font_row(i - 1, i - 1, false), expect::font_row(i, i, true),
                          expect::preview(SUBMENU.FONT[i])}});
  want = expect::join({want,
                       expect::font_window(9, 9),
                       {expect::preview(10)},
                       {expect::font_row(0, 9, false)},
                       expect::style_entry(2, 9, true)});
  EXPECT_EQ(written, want);
  EXPECT_EQ(MAINMENU.FONT[2], 9);
  EXPECT_EQ(SUBMENU.CURTOP, 9);
}

TEST_F(StyleListTest, FontListIgnoresTheCommandKeys) {
  const auto written = run("Enter F2 F3 F4 Esc Esc");
  EXPECT_EQ(written.size(), 2u + 4u);
  EXPECT_EQ(read_zel(), original_);
}

} // namespace
