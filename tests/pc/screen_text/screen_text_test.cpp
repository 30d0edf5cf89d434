// The screen's text as the drawers tell it: the host's text cells, display sequences and the
// graphics library's bars and images on one screen, read back as runs in reading order, the file
// format and the page's JSON with what changed.
#include "pc/devices/graphics.h"
#include "pc/devices/vga.h"
#include "pc/glyphs/bitmap16.h"
#include "pc/korva/text_cells.h"
#include "pc/pc.h"
#include "pc/qj/qj.h"
#include "pc/screen_text/screen_text.h"
#include "pc/screen_text/text_json.h"
#include "pc/screen_text/text_lines.h"
#include "support/text.h"
#include "support/text_runs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vpc {
namespace {

class ScreenTextDrawn : public ::testing::Test {
protected:
  void SetUp() override {
    graphics.record_text_in(&text);
    cells.record_text_in(&text);
    qj.record_text_in(&text);
    graphics.register_driver(gfx::EGAVGA);
    int driver = gfx::DETECT, mode = -1;
    graphics.start(&driver, &mode, "");
    ASSERT_EQ(mode, gfx::VGAHI);
  }
  // UTF8 (ASCII and GB2312 characters) into cells from COLUMN of ROW, each byte a cell.
  void put(int row, int column, const std::string& utf8, uint8_t attribute) {
    for (const char b : gb(utf8))
      cells.write(row, column++, uint8_t(b), attribute);
  }
  void draw(const std::string& utf8) { qj.draw(gb(utf8)); }
  std::vector<uint8_t> image(int left, int top, int right, int bottom) {
    std::vector<uint8_t> out(Graphics::image_size(left, top, right, bottom));
    graphics.get_image(left, top, right, bottom, out);
    return out;
  }

  Vga vga;
  ScreenText text;
  Graphics graphics{vga, Adapter::vga, [](int, int, std::string&) { return true; }, [] {}};
  Bitmap16 font;
  TextCells cells{vga, font};
  qj::SpecialDisplay qj{vga, std::nullopt};
};

const auto run = text_run;
constexpr int kCells = ShownChar::kCells;

TEST_F(ScreenTextDrawn, CellsAndSequencesReadAsRunsByRowThenFromTheLeft) {
  draw("[{@24,24(7)1-98|152宋体简}]");
  put(9, 2, "AB", 0x2E);
  draw("[{@A(1)7-207|135  黑体简 02  }]");
  put(9, 4, "C", 0x1E); // beside AB, in other colours: a run of its own
  const std::vector<TextRun> want = {
      run(207, 135, 156, 30, 1, 7, 0, "  黑体简 02  "), // middle at y 150: row 8
      run(16, 162, 16, 18, 14, 2, kCells, "AB"), run(32, 162, 8, 18, 14, 1, kCells, "C"),
      run(98, 152, 72, 24, 7, 1, 0, "宋体简"), // middle at y 164: row 9
  };
  EXPECT_EQ(text.runs(), want);
  EXPECT_EQ(text.columns(), 80);
  EXPECT_EQ(text.rows(), 27);
}

TEST_F(ScreenTextDrawn, PaintingForgetsTheCharactersWhoseMiddleItCoversAndLinesForgetNothing) {
  put(0, 0, "ABCD", 0x1F);
  graphics.set_color(4);
  graphics.outline(0, 0, 639, 479);
  graphics.outline(1, 9, 30, 9); // straight through the row's middle
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(0, 0, 32, 18, 15, 1, kCells, "ABCD")}));
  graphics.set_fill_solid(4);
  graphics.bar(3, 0, 0, 17); // up to x 3, short of A's middle at 4
  EXPECT_EQ(text.runs().size(), 1u);
  graphics.bar(21, 9, 12, 9); // one pixel row, across the middles of B (12, 9) and C (20, 9)
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(0, 0, 8, 18, 15, 1, kCells, "A"),
                                               run(24, 0, 8, 18, 15, 1, kCells, "D")}));
  // A sequence's extent and a cell are painted too.
  draw("[{@24,24(7)1-0|0  }]"); // two blanks, 24 pixels: covers A's middle, not D's
  put(0, 3, "E", 0x1F);
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(0, 0, 24, 24, 7, 1, 0, "  "),
                                               run(24, 0, 8, 18, 15, 1, kCells, "E")}));
  // Corners anywhere an int can say, as the library takes them.
  graphics.bar(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_TRUE(text.runs().empty());
}

TEST_F(ScreenTextDrawn, AnImagePutBackBringsItsTextBackWhereverItGoes) {
  draw("[{@A(7)1-207|165  仿宋简 01  }]");
  put(12, 57, "使 用", 0x2F);
  put(20, 0, "kept", 0x2F);
  const std::vector<TextRun> before = text.runs();
  const std::vector<uint8_t> saved = image(160, 162, 503, 307);
  graphics.set_fill_solid(7);
  graphics.bar(160, 162, 480, 306);
  put(10, 29, "About", 0x7F);
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(232, 180, 40, 18, 15, 7, kCells, "About"),
                                               run(480, 216, 16, 18, 15, 2, kCells, "用"),
                                               run(0, 360, 32, 18, 15, 2, kCells, "kept")}));
  graphics.put_image(160, 162, saved);
  EXPECT_EQ(text.runs(), before);
  // Elsewhere, the text moves with it; what it covered there is gone.
  graphics.put_image(0, 342, saved);
  const std::vector<TextRun> moved = {run(207, 165, 156, 30, 7, 1, 0, "  仿宋简 01  "),
                                      run(456, 216, 40, 18, 15, 2, kCells, "使 用"),
                                      run(47, 345, 156, 30, 7, 1, 0, "  仿宋简 01  "),
                                      run(296, 396, 40, 18, 15, 2, kCells, "使 用")};
  EXPECT_EQ(text.runs(), moved);
  // Bytes the program changed are a picture of unknown text: nothing comes back.
  std::vector<uint8_t> changed = saved;
  changed.back() ^= 0x11;
  graphics.put_image(160, 162, changed);
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(47, 345, 156, 30, 7, 1, 0, "  仿宋简 01  "),
                                               run(296, 396, 40, 18, 15, 2, kCells, "使 用")}));
  // A new mode shows nothing, and keeps no image.
  int driver = gfx::DETECT, mode = -1;
  graphics.start(&driver, &mode, "");
  EXPECT_TRUE(text.runs().empty());
  graphics.put_image(160, 162, saved);
  EXPECT_TRUE(text.runs().empty());
}

TEST_F(ScreenTextDrawn, TextCellsReadAsTheyShowPairsAndBoxes) {
  put(1, 0, "汉", 0x1E);
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(0, 18, 16, 18, 14, 1, kCells, "汉")}));
  // The trail overwritten: the lead alone shows half a box.
  put(1, 1, "x", 0x1E);
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(0, 18, 16, 18, 14, 1, kCells, "\uFFFDx")}));
  // A control byte, and the last row, cut short by the screen's bottom.
  cells.write(26, 0, 0x07, 0x1E);
  EXPECT_EQ(text.runs().back(), run(0, 468, 8, 12, 14, 1, kCells, "\uFFFD"));
  EXPECT_EQ(text.runs().back().row, 26);
}

TEST_F(ScreenTextDrawn, SequencesReadAsTheirLibraryShowsThem) {
  draw("[{@24,24=20(7)1-0|0汉字}]"); // a traditional library: traditional forms
  draw("[{@24,24(7)1-620|100ABC}]"); // cut by the screen's right edge after 20 pixels
  qj.draw(gb("[{@24,24(7)1-0|200") + "\xB0" + "A}]"); // a lead byte with no trail
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{run(0, 0, 48, 24, 7, 1, 20, "漢字"),
                                               run(620, 100, 20, 24, 7, 1, 0, "AB"),
                                               run(0, 200, 24, 24, 7, 1, 0, "\uFFFDA")}));
}

TEST(ScreenTextFile, ARunALineItsFieldsBetweenTabs) {
  const std::vector<TextRun> runs = {run(207, 135, 156, 30, 1, 7, 0, "  黑体简 02  "),
                                     run(400, 252, 16, 18, 14, 2, kCells, "的四")};
  EXPECT_EQ(text_lines(runs), "8\t25\t207\t135\t156\t30\t1\t7\t0\t  黑体简 02  \n"
                              "14\t50\t400\t252\t16\t18\t14\t2\t-\t的四\n");
  EXPECT_EQ(text_lines({}), "");
}

TEST_F(ScreenTextDrawn, ThePagesReadingsSayWhatChangedAndWhatWentSinceTheLast) {
  put(0, 0, "A\"\\", 0x1E);
  TextReadings readings;
  const std::string head = R"({"width":640,"height":480,"columns":80,"rows":27,"runs":[)";
  const std::string a = R"({"row":0,"column":0,"x":0,"y":0,"width":24,"height":18,)"
                        R"("foreground":14,"background":1,"font":null,"text":"A\"\\")";
  EXPECT_EQ(readings.read(text), head + a + R"(,"changed":true}],"gone":[]})");
  EXPECT_EQ(readings.read(text), head + a + R"(,"changed":false}],"gone":[]})");
  draw("[{@A(1)7-0|100B}]");
  put(0, 0, "A\"\\", 0x7E); // the same text, another background: changed
  const std::string b = R"({"row":6,"column":0,"x":0,"y":100,"width":12,"height":30,)"
                        R"("foreground":1,"background":7,"font":0,"text":"B","changed":true})";
  std::string a7 = a;
  a7.replace(a7.find("\"background\":1"), 14, "\"background\":7");
  EXPECT_EQ(readings.read(text),
            head + a7 + R"(,"changed":true},)" + b + R"(],"gone":[)" + a + "}]}");
  // Outside a graphics mode: no screen, every run gone.
  text.clear(0, 0);
  EXPECT_EQ(readings.read(text),
            R"({"width":0,"height":0,"columns":0,"rows":0,"runs":[],"gone":[)" + a7 + "}," +
                b.substr(0, b.find(",\"changed\"")) + "}]}");
}

} // namespace
} // namespace vpc
