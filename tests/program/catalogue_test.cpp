// The font catalogue and the start-up fill of both list records, against the machine's font map.
#include "pc/glyphs/fontmap.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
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

// The program's list and the machine's font map name the same libraries, in the same order,
// under the same numbers: each label is the machine's name and number, marked simplified or
// traditional as its library is, and SCANFONT finds each number at its row.
TEST_F(CatalogueTest, ListsTheMachinesLibrariesUnderTheirNumbers) {
  const auto catalogue = vpc::builtin_catalogue();
  ASSERT_EQ(size_t(SUBMENU.MAXITEM), catalogue.size());
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const vpc::CatalogueEntry& e = catalogue[i];
    SCOPED_TRACE(i);
    char number[8];
    std::snprintf(number, sizeof number, "%02d", e.number);
    EXPECT_EQ(SUBMENU.STR[i], gb("  " + std::string(e.name) + " " + number + "  "));
    EXPECT_EQ(SUBMENU.STR[i][14], 0);
    EXPECT_EQ(std::string(SUBMENU.STR[i] + 6, 2), gb(e.library.traditional ? "繁" : "简"));
    EXPECT_EQ(SUBMENU.FONT[i], e.number);
    EXPECT_EQ(SCANFONT(e.number), int(i));
  }
}

TEST_F(CatalogueTest, LabelsAreByteForByte) {
  const struct {
    int index;
    const char* label;
  } cases[] = {{0, "  宋体简 00  "},  {5, "  细圆简 06  "},  {8, "  大黑简 09  "},
               {13, "  美黑简 14  "}, {14, "  宋体繁 20  "}, {15, "  仿宋繁 21  "},
               {24, "  琥珀繁 32  "}, {25, "  综艺繁 33  "}};
  for (const auto& c : cases)
    EXPECT_EQ(SUBMENU.STR[c.index], gb(c.label)) << c.index;
}

TEST_F(CatalogueTest, StyleLettersAreGb2312WithZeroedTails) {
  const uint8_t expected[4][2] = {{0xCB, 0xCE}, {0xB7, 0xC2}, {0xBA, 0xDA}, {0xBF, 0xAC}};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(uint8_t(MAINMENU.STR[s][0]), expected[s][0]);
    EXPECT_EQ(uint8_t(MAINMENU.STR[s][1]), expected[s][1]);
    for (int b = 2; b < 7; ++b)
      EXPECT_EQ(MAINMENU.STR[s][b], 0);
  }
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
