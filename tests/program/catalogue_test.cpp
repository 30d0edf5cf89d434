// The font catalogue and the start-up fill of both list records, against the machine's font map
// and as the screen shows them.
#include "expected_sequences.h"
#include "pc/glyphs/fontmap.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/menus/font_list.h"
#include "program/screen/main_screen.h"
#include "support/program_fixture.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

class CatalogueTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    FILLMENUS();
  }
};

// A library as the font list shows it: the machine's name and number between two blanks each.
std::string label(const vpc::CatalogueEntry& e) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", e.number);
  return gb("  " + std::string(e.name) + " " + number + "  ");
}

vpc::CatalogueEntry numbered(int number) {
  for (const vpc::CatalogueEntry& e : vpc::builtin_catalogue())
    if (e.number == number) return e;
  ADD_FAILURE() << "no library numbered " << number;
  return {};
}

// The program's list and the machine's font map name the same libraries, in the same order,
// under the same numbers: each label is the machine's name and number, marked simplified or
// traditional as its library is, and SCANFONT finds each number at its row.
TEST_F(CatalogueTest, ListsTheMachinesLibrariesUnderTheirNumbers) {
  const auto catalogue = vpc::builtin_catalogue();
  ASSERT_EQ(size_t(SUBMENU.MAXITEM), catalogue.size());
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const vpc::CatalogueEntry& e = catalogue[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(SUBMENU.STR[i], label(e));
    EXPECT_EQ(SUBMENU.STR[i][14], 0);
    EXPECT_EQ(std::string(SUBMENU.STR[i] + 6, 2), gb(e.library.traditional ? "繁" : "简"));
    EXPECT_EQ(SUBMENU.FONT[i], e.number);
    EXPECT_EQ(SCANFONT(e.number), int(i));
  }
}

// At start-up the style list shows 宋 仿 黑 楷 from the top, each beside the machine's name of
// the library its slot holds, the first with its preview; the font list its first nine libraries.
TEST_F(CatalogueTest, TheMainScreenShowsEachStyleWithTheNameOfItsLibrary) {
  // The libraries of 宋 仿 黑 楷; the file holds 楷's before 黑's.
  const int chosen[4] = {33, 20, 14, 9};
  write_zel({33, 20, 9, 14});
  power_on();
  open_zel();
  ASSERT_EQ(READCFG(), 1);
  start_graphics();
  take_console();
  DRAWMAINSCREEN();
  const auto written = sequences(take_console());
  ASSERT_FALSE(written.empty());
  std::vector<std::string> want;
  for (int slot = 0; slot < 4; ++slot) {
    const std::string name = gb(std::string(numbered(chosen[slot]).name));
    want = expect::join({want, expect::style_slot(slot, name, slot == 0)});
    if (slot == 0) want.push_back(expect::preview(chosen[0]));
  }
  const auto catalogue = vpc::builtin_catalogue();
  for (int row = 0; row < 9; ++row)
    want.push_back(expect::labelled_row(row, label(catalogue[size_t(row)]), false));
  EXPECT_EQ(std::vector<std::string>(written.begin() + 1, written.end()), want);
}

// Walked from the top to the bottom, the font list highlights each library in turn by the
// machine's name and number, and previews it in that number's font.
TEST_F(CatalogueTest, TheFontListShowsEveryLibraryByNameAndNumberAndPreviewsIt) {
  write_zel({0, 1, 3, 2});
  power_on("Down*25 Esc");
  open_zel();
  EDITSUBMENU();
  std::vector<std::string> highlighted, previews;
  const std::string row = "[{@A(1)7-207|", shown = "[{@64,56=";
  for (const std::string& s : sequences(take_console())) {
    if (s.starts_with(row)) {
      const size_t text = s.find_first_not_of("0123456789", row.size());
      highlighted.push_back(s.substr(text, s.size() - 2 - text));
    }
    if (s.starts_with(shown)) previews.push_back(s);
  }
  std::vector<std::string> want_rows, want_previews;
  for (const vpc::CatalogueEntry& e : vpc::builtin_catalogue()) {
    want_rows.push_back(label(e));
    want_previews.push_back(expect::preview(e.number));
  }
  EXPECT_EQ(highlighted, want_rows);
  // Esc adds the style list's preview of the choice it kept.
  ASSERT_EQ(previews.size(), want_previews.size() + 1);
  previews.pop_back();
  EXPECT_EQ(previews, want_previews);
}

// Where the lists are drawn is checked by the lists' own tests (expected_sequences.h).
TEST_F(CatalogueTest, StartUpFillSelectsTheFirstStyleAndLibraryAndEditsNothing) {
  EXPECT_EQ(MAINMENU.MAXITEM, 4);
  EXPECT_EQ(MAINMENU.CURITEM, 0);
  EXPECT_EQ(MAINMENU.OLDITEM, -1);
  EXPECT_EQ(SUBMENU.MAXSCRITEM, 9);
  EXPECT_EQ(SUBMENU.CURITEM, 0);
  EXPECT_EQ(SUBMENU.CURTOP, 0);
  EXPECT_EQ(SUBMENU.OLDITEM, 0);
  EXPECT_EQ(EDITINGSUBMENU, 0);
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(MAINMENU.FONT[s], 0);
}

TEST_F(CatalogueTest, ScanFontFindsNoNumberOutsideTheCatalogue) {
  std::set<int> numbers;
  for (const vpc::CatalogueEntry& e : vpc::builtin_catalogue())
    numbers.insert(e.number);
  for (int n = -1; n <= 256; ++n)
    if (!numbers.contains(n)) {
      EXPECT_EQ(SCANFONT(n), -1) << n;
    }
  const struct {
    int number, index;
  } cases[] = {{0, 0},   {33, 25}, {5, -1},  {34, -1}, {15, -1}, {19, -1},
               {24, -1}, {25, -1}, {20, 14}, {14, 13}, {26, 18}};
  for (const auto& c : cases)
    EXPECT_EQ(SCANFONT(c.number), c.index) << c.number;
}

} // namespace
