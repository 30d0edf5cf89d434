// The font catalogue and the start-up fill of both list records.
#include "fonts/menus.h"
#include "fonts/settings_record.h"
#include "support/program_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

class CatalogueTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    FILLMENUS();
  }
};

TEST_F(CatalogueTest, LabelsAreThirteenBytesWithTheirFontNumberInDigits) {
  for (int i = 0; i < 26; ++i) {
    const char* label = SUBMENU.STR[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(std::strlen(label), 13u);
    EXPECT_EQ(std::string(label, 2), "  ");
    EXPECT_EQ(label[8], ' ');
    EXPECT_EQ(std::string(label + 11, 2), "  ");
    EXPECT_EQ((label[9] - '0') * 10 + (label[10] - '0'), SUBMENU.FONT[i]);
    EXPECT_EQ(SUBMENU.STR[i][14], 0);
  }
}

TEST_F(CatalogueTest, SimplifiedEntriesComeFirstAndFontNumbersRiseStrictly) {
  for (int i = 0; i < 26; ++i) {
    SCOPED_TRACE(i);
    const std::string marker(SUBMENU.STR[i] + 6, 2);
    EXPECT_EQ(marker, gb(i < 14 ? "简" : "繁"));
    if (i > 0) {
      EXPECT_LT(SUBMENU.FONT[i - 1], SUBMENU.FONT[i]);
    }
  }
  EXPECT_EQ(SUBMENU.FONT[13], 14);
  EXPECT_EQ(SUBMENU.FONT[14], 20);
  EXPECT_EQ(SUBMENU.FONT[25], 33);
}

TEST_F(CatalogueTest, LabelsAreByteForByte) {
  const struct {
    int index;
    const char* label;
  } cases[] = {{0, "  宋体简 00  "},  {5, "  细圆简 06  "},  {8, "  大黑简 09  "},
               {13, "  美黑简 14  "}, {15, "  仿宋繁 21  "}, {24, "  琥珀繁 32  "},
               {25, "  综艺繁 33  "}};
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

TEST_F(CatalogueTest, StartUpFillSetsGeometryAndLeavesTheRestZero) {
  EXPECT_EQ(MAINMENU.LEFT, 34);
  EXPECT_EQ(MAINMENU.TOP, 140);
  EXPECT_EQ(MAINMENU.DY, 70);
  EXPECT_EQ(MAINMENU.MAXITEM, 4);
  EXPECT_EQ(MAINMENU.CURITEM, 0);
  EXPECT_EQ(MAINMENU.OLDITEM, -1);
  EXPECT_EQ(SUBMENU.LEFT, 207);
  EXPECT_EQ(SUBMENU.TOP, 135);
  EXPECT_EQ(SUBMENU.DY, 30);
  EXPECT_EQ(SUBMENU.MAXITEM, 26);
  EXPECT_EQ(SUBMENU.MAXSCRITEM, 9);
  EXPECT_EQ(SUBMENU.CURITEM, 0);
  EXPECT_EQ(SUBMENU.CURTOP, 0);
  EXPECT_EQ(SUBMENU.OLDITEM, 0);
  EXPECT_EQ(EDITINGSUBMENU, 0);
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(MAINMENU.FONT[s], 0);
}

TEST_F(CatalogueTest, ScanFontFindsEveryCatalogueNumberAndNoGap) {
  for (int n = -1; n <= 256; ++n) {
    int expected = -1;
    for (int i = 0; i < 26; ++i)
      if (SUBMENU.FONT[i] == n) expected = i;
    EXPECT_EQ(SCANFONT(n), expected) << n;
  }
  const struct {
    int number, index;
  } cases[] = {{0, 0},   {33, 25}, {5, -1},  {34, -1}, {15, -1}, {19, -1},
               {24, -1}, {25, -1}, {20, 14}, {14, 13}, {26, 18}};
  for (const auto& c : cases)
    EXPECT_EQ(SCANFONT(c.number), c.index) << c.number;
}

} // namespace
