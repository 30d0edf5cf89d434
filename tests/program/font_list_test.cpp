// The font list: scroll policy, highlight, preview, and what each key writes.
#include "expected_sequences.h"
#include "program/fonts/menu_records.h"
#include "program/menus/font_list.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

namespace {

class FontListTest : public ProgramTest {
protected:
  // Enters the font list for slot 0 whose choice is HIGHLIGHT with the window at TOP, types KEYS
  // and returns the sequences each step wrote: entering, the keys, and leaving.
  struct Written {
    std::vector<std::string> entering, keys, leaving;
  };
  Written visit(int top, int highlight, const std::string& keys, const std::string& leave = "Esc") {
    write_zel({0, 1, 3, 2});
    power_on(keys + " " + leave);
    open_zel();
    MAINMENU.FONT[0] = highlight;
    SUBMENU.CURTOP = top;
    EDITSUBMENU();
    const auto all = sequences(take_console());
    const size_t enter = top <= highlight && highlight < top + 9 ? 2 : 10;
    EXPECT_GE(all.size(), enter + 4);
    Written w;
    w.entering.assign(all.begin(), all.begin() + long(enter));
    w.keys.assign(all.begin() + long(enter), all.end() - 4);
    w.leaving.assign(all.end() - 4, all.end());
    return w;
  }
};

struct Example {
  int top, highlight;
  const char* key;
  int highlight_after, top_after;
  bool scrolls; // false: old row plain, new row highlighted; true: all nine rows
};

TEST_F(FontListTest, WorkedExamples) {
  const Example examples[] = {
      {0, 3, "Down", 4, 0, false},    {0, 8, "Down", 9, 9, true},    {0, 5, "End", 25, 17, true},
      {9, 9, "Up", 8, 8, true},       {9, 17, "Down", 18, 17, true}, {17, 17, "Up", 16, 16, true},
      {17, 20, "End", 25, 17, false}, {17, 20, "Home", 0, 0, true},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(std::to_string(e.top) + "/" + std::to_string(e.highlight) + " " + e.key);
    const Written w = visit(e.top, e.highlight, e.key);
    std::vector<std::string> want;
    if (e.scrolls)
      want = expect::font_window(e.top_after, e.highlight_after);
    else
      want = {expect::font_row(e.highlight - e.top, e.highlight, false),
              expect::font_row(e.highlight_after - e.top_after, e.highlight_after, true)};
    want.push_back(expect::preview(SUBMENU.FONT[e.highlight_after]));
    EXPECT_EQ(w.keys, want);
    EXPECT_EQ(SUBMENU.CURITEM, e.highlight_after);
    EXPECT_EQ(SUBMENU.CURTOP, e.top_after);
  }
}

TEST_F(FontListTest, KeysThatMoveNothingWriteNothing) {
  const struct {
    int top, highlight;
    const char* keys;
  } cases[] = {
      {0, 0, "Up Home"},
      {17, 25, "Down End"},
      {0, 4, "Right PgUp PgDn F2 F3 F4 F5 F10 Ins Del Space a 7 Backspace Ctrl-C"},
      {0, 4,
       "Shift-Tab Ctrl-Tab Alt-Tab Ctrl-Enter Shift-F2 Ctrl-F4 Alt-F3 Ctrl-Home Ctrl-End "
       "Alt-Up Ctrl-Down Alt-X Ctrl-Backspace Alt-Esc F11 Shift-F12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Written w = visit(c.top, c.highlight, c.keys);
    EXPECT_TRUE(w.keys.empty()) << ::testing::PrintToString(w.keys);
  }
}

TEST_F(FontListTest, EnteringScrollsOnlyWhenTheChoiceIsOutOfView) {
  const struct {
    int top, choice, top_after;
  } cases[] = {{0, 0, 0}, {0, 20, 17}, {17, 2, 2}, {17, 20, 17}, {9, 8, 8}, {9, 18, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " -> " + std::to_string(c.choice));
    const Written w = visit(c.top, c.choice, "");
    std::vector<std::string> want;
    if (c.top <= c.choice && c.choice < c.top + 9)
      want = {expect::font_row(c.choice - c.top, c.choice, true)};
    else
      want = expect::font_window(c.top_after, c.choice);
    want.push_back(expect::preview(SUBMENU.FONT[c.choice]));
    EXPECT_EQ(w.entering, want);
    EXPECT_EQ(SUBMENU.CURTOP, c.top_after);
  }
}

TEST_F(FontListTest, LeavingStoresTheHighlightExceptOnEsc) {
  const struct {
    const char* leave;
    int stored;
  } cases[] = {{"Enter", 7}, {"Tab", 7}, {"Left", 7}, {"Esc", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leave);
    const Written w = visit(0, 3, "Down*4", c.leave);
    EXPECT_EQ(MAINMENU.FONT[0], c.stored);
    EXPECT_EQ(EDITINGSUBMENU, 0);
    EXPECT_EQ(w.leaving, expect::join({{expect::font_row(7, 7, false)},
                                       expect::style_entry(0, c.stored, true)}));
    // The window stays where the visit left it.
    EXPECT_EQ(SUBMENU.CURTOP, 0);
  }
}

TEST_F(FontListTest, DownFromTheTopTurnsWholePagesThenStops) {
  const Written w = visit(0, 0, "Down*30");
  // 8 moves inside 0-8, the turn to 9-17, 8 moves, the turn to 17-25, 7 moves to 25.
  EXPECT_EQ(w.keys.size(), 8 * 3 + 10 + 8 * 3 + 10 + 7 * 3u);
  EXPECT_EQ(std::vector<std::string>(w.keys.begin() + 24, w.keys.begin() + 33),
            expect::font_window(9, 9));
  EXPECT_EQ(std::vector<std::string>(w.keys.begin() + 58, w.keys.begin() + 67),
            expect::font_window(17, 18));
  EXPECT_EQ(SUBMENU.CURITEM, 25);
}

} // namespace
