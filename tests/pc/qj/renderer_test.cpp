// Drawing display sequences: the extent's background first, the text in its colours, nothing
// outside the extent, later sequences replacing earlier ones, and bad input drawn safely.
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/scalable.h"
#include "pc/qj/qj.h"
#include "pc/qj/renderer.h"
#include "support/case_name.h"
#include "support/text.h"

#include <gtest/gtest.h>

namespace vpc::qj {
namespace {

struct Rect {
  int left, top, width, height;
  bool contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

class QjScreen : public ::testing::Test {
protected:
  void SetUp() override { vga.set_mode(640, 480); }

  // Every pixel a colour that no test draws in, varying so a shifted copy shows.
  void fill_pattern() {
    for (int y = 0; y < vga.height(); ++y)
      for (int x = 0; x < vga.width(); ++x)
        vga.plot(x, y, uint8_t(11 + (x + y) % 3));
  }

  void draw(const std::string& utf8) { qj.draw(gb(utf8)); }

  // Pixels of R whose colour is C.
  int count(const Rect& r, uint8_t c) const {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left; x < r.left + r.width; ++x)
        n += vga.pixel(x, y) == c;
    return n;
  }

  // Pixels outside R that differ from BEFORE.
  int changed_outside(const std::vector<uint8_t>& before, const Rect& r) const {
    int n = 0;
    for (int y = 0; y < vga.height(); ++y)
      for (int x = 0; x < vga.width(); ++x)
        if (!r.contains(x, y) && vga.pixel(x, y) != before[size_t(y) * 640 + size_t(x)]) ++n;
    return n;
  }

  std::vector<uint8_t> pixels() const { return {vga.pixels().begin(), vga.pixels().end()}; }

  Vga vga;
  SpecialDisplay qj{vga, std::nullopt};
};

struct Extent {
  const char* name;
  std::string sequence; // UTF-8
  Rect rect;            // where the sequence may draw, clipped to the screen
};

void PrintTo(const Extent& e, std::ostream* os) { *os << e.name; }

class DrawsOnlyInItsExtent : public QjScreen, public ::testing::WithParamInterface<Extent> {};

TEST_P(DrawsOnlyInItsExtent, FillingItAndNothingElse) {
  const Extent& e = GetParam();
  fill_pattern();
  const auto before = pixels();
  draw(e.sequence);
  EXPECT_EQ(changed_outside(before, e.rect), 0);
  // The extent is all background or text now: none of the pattern is left.
  for (uint8_t old : {11, 12, 13})
    EXPECT_EQ(count(e.rect, old), 0) << int(old);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DrawsOnlyInItsExtent,
    ::testing::Values(
        // 4 characters of 56: 224 x 64 from (387, 127).
        Extent{"Preview", "[{@64,56=1(14)9|127-387汉字系统}]", {387, 127, 224, 64}},
        // Single bytes are half wide: 7 of 32 and 4 characters of 64.
        Extent{"Title", "[{@64,64=3(7)1|20-80ZEL 字 体 设 置}]", {80, 20, 7 * 32 + 4 * 64, 64}},
        // 13 bytes at the host's size: 156 x 30.
        Extent{"FontListRow", "[{@A(7)1-207|135  宋体简 00  }]", {207, 135, 156, 30}},
        Extent{"StyleLetter", "[{@48,48=0(1)7-34|140宋}]", {34, 140, 48, 48}},
        Extent{"StyleName", "[{@24,24(7)1-98|152宋体简}]", {98, 152, 72, 24}},
        // Heavy, slanted and squashed libraries and descenders stay inside too.
        Extent{"Amber", "[{@64,56=32(0)2|100-100汉字国g}]", {100, 100, 3 * 56 + 28, 64}},
        Extent{"Slanted", "[{@64,56=11(0)2|100-100汉字fg}]", {100, 100, 2 * 56 + 2 * 28, 64}},
        Extent{"Squashed", "[{@30,20=28(0)2|10-10隶变Qy}]", {10, 10, 2 * 20 + 2 * 10, 30}},
        Extent{"OddWidth", "[{@33,33=2(0)2|10-10汉ab}]", {10, 10, 33 + 2 * 16, 33}},
        Extent{"ClippedRight", "[{@64,64=2(0)2|400-600汉字}]", {600, 400, 40, 64}},
        Extent{"ClippedBottom", "[{@64,64=2(0)2|450-0汉字}]", {0, 450, 128, 30}},
        Extent{"HugeClamped", "[{@10000,10000(0)2|0-0汉}]", {0, 0, 640, 480}},
        Extent{"HugeTextStopsAtTheEdge",
               "[{@40,40(0)2|5-5" + std::string(20000, 'W') + "}]",
               {5, 5, 635, 40}}),
    support::case_name);

TEST_F(QjScreen, DrawsTheTextInItsColourOverItsBackground) {
  const Rect r{387, 127, 224, 64};
  draw("[{@64,56=1(14)9|127-387汉字系统}]");
  const int fg = count(r, 14), bg = count(r, 9);
  EXPECT_GT(fg, 224 * 64 / 20);
  EXPECT_GT(bg, 224 * 64 / 2);
  EXPECT_EQ(fg + bg, 224 * 64);

  // Swapped colours swap every pixel: colour is not taken from the wrong field.
  const auto first = pixels();
  draw("[{@64,56=1(9)14|127-387汉字系统}]");
  int swapped = 0;
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x) {
      const uint8_t was = first[size_t(y) * 640 + size_t(x)];
      swapped += vga.pixel(x, y) == (was == 14 ? 9 : 14);
    }
  EXPECT_EQ(swapped, 224 * 64);
}

TEST_F(QjScreen, ALaterSequenceOfTheSameLengthReplacesTheEarlier) {
  struct Pair {
    std::string first, second;
  };
  for (const Pair& p :
       {Pair{"[{@64,56=1(14)9|127-387汉字系统}]", "[{@64,56=32(14)9|127-387汉字系统}]"},
        Pair{"[{@A(1)7-207|165  仿宋简 01  }]", "[{@A(7)1-207|165  仿宋简 01  }]"},
        Pair{"[{@48,48=0(1)7-34|140宋}]", "[{@48,48=3(1)7-34|140楷}]"}}) {
    vga.set_mode(640, 480);
    draw(p.second);
    const auto alone = pixels();
    vga.set_mode(640, 480);
    draw(p.first);
    ASSERT_NE(pixels(), alone) << p.first; // the two look different
    draw(p.second);
    EXPECT_EQ(pixels(), alone) << p.first << " then " << p.second;
  }
}

TEST_F(QjScreen, HostSizeRowsTileIntoSolidBandsWithTheGlyphsInTheMiddle) {
  draw("[{@A(7)1-207|135  宋体简 00  }]");
  draw("[{@A(1)7-207|165  仿宋简 01  }]");
  draw("[{@A(7)1-207|195  黑体简 02  }]");
  // The highlighted row is a 156 x 30 band of background 7 and text 1, with no gap above or
  // below it to the rows around.
  const Rect band{207, 165, 156, 30};
  EXPECT_EQ(count(band, 7) + count(band, 1), 156 * 30);
  EXPECT_EQ(count({207, 135, 156, 30}, 1) + count({207, 135, 156, 30}, 7), 156 * 30);
  EXPECT_EQ(count({207, 164, 156, 1}, 1), 156); // last line of the row above
  EXPECT_EQ(count({207, 195, 156, 1}, 1), 156); // first line of the row below
  // 24-pixel glyphs centred in 30: the band's outer lines carry no ink.
  EXPECT_EQ(count({207, 165, 156, 2}, 7), 156 * 2);
  EXPECT_EQ(count({207, 193, 156, 2}, 7), 156 * 2);
  EXPECT_GT(count({207, 167, 156, 26}, 1), 100);
  // The two leading blanks are background only: text starts 24 pixels in.
  EXPECT_EQ(count({207, 165, 24, 30}, 7), 24 * 30);
  EXPECT_GT(count({231, 165, 24, 30}, 1), 20);
  EXPECT_EQ(changed_outside(std::vector<uint8_t>(640 * 480, 0), {207, 135, 156, 90}), 0);
}

struct Boxed {
  const char* name;
  std::string bytes; // the text, raw
  Rect cell;         // where the box is drawn (sequence at 0,0 in 32 x 32)
};

void PrintTo(const Boxed& b, std::ostream* os) { *os << b.name; }

class DrawsAVisibleBox : public QjScreen, public ::testing::WithParamInterface<Boxed> {};

TEST_P(DrawsAVisibleBox, ForBytesThatAreNoCharacter) {
  const Boxed& b = GetParam();
  qj.draw("[{@32,32(15)0-0|0" + b.bytes + "}]");
  EXPECT_GT(count(b.cell, 15), 16) << "nothing drawn";
  // Hollow: the middle of the box is background.
  EXPECT_EQ(count({b.cell.left + b.cell.width / 2 - 1, 14, 2, 4}, 15), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BadBytes, DrawsAVisibleBox,
    ::testing::Values(Boxed{"PairOutsideGb2312", "\xA2\xA1", {0, 0, 32, 32}},
                      Boxed{"LoneLeadByteAtTheEnd", "\xB0", {0, 0, 16, 32}},
                      Boxed{"LeadByteBeforeAscii",
                            "\xB0"
                            "A",
                            {0, 0, 16, 32}},
                      Boxed{"ByteBelowTheLeadRange", "\x80", {0, 0, 16, 32}},
                      Boxed{"ByteFF", "\xFF", {0, 0, 16, 32}},
                      Boxed{"ControlByte", "\x07", {0, 0, 16, 32}},
                      Boxed{"AfterAValidCharacter", "\xBA\xBA\xA2\xA1", {32, 0, 32, 32}}),
    support::case_name);

TEST_F(QjScreen, MalformedSequencesDrawNothing) {
  fill_pattern();
  const auto before = pixels();
  for (const std::string& s :
       {std::string("[{@64,56=1(14)9|127-387"), std::string("[{@0,0(1)2-0|0x}]"),
        std::string("[{@64,56(99)9|0-0x}]"), std::string("[{@64,56(1)2-0x}]"),
        std::string("[{@64,56(1)2-5|5\xBA\xBA"), std::string("[{@"), std::string()})
    qj.draw(s);
  EXPECT_EQ(pixels(), before);
}

TEST_F(QjScreen, OffScreenSequencesChangeNothing) {
  fill_pattern();
  const auto before = pixels();
  for (const char* s : {"[{@64,56(1)2-640|0汉}]", "[{@64,56(1)2-0|480汉}]",
                        "[{@64,56(1)2-99999999999|99999999999汉}]", "[{@64,56(1)2-5|5}]"})
    draw(s);
  EXPECT_EQ(pixels(), before);
}

TEST_F(QjScreen, SequencesDrawNothingOutsideAGraphicsMode) {
  vga.set_mode(0, 0);
  draw("[{@64,56(1)2-0|0汉}]");
  EXPECT_TRUE(vga.pixels().empty());
}

TEST_F(QjScreen, FontNumbersWithoutALibraryDrawInTheDefaultFont) {
  draw("[{@48,48(1)7-0|0汉字}]");
  const auto by_default = pixels();
  for (const char* s : {"[{@48,48=0(1)7-0|0汉字}]", "[{@48,48=5(1)7-0|0汉字}]",
                        "[{@48,48=34(1)7-0|0汉字}]", "[{@48,48=99999999999(1)7-0|0汉字}]"}) {
    vga.set_mode(640, 480);
    draw(s);
    EXPECT_EQ(pixels(), by_default) << s;
  }
  vga.set_mode(640, 480);
  draw("[{@48,48=2(1)7-0|0汉字}]");
  EXPECT_NE(pixels(), by_default);
}

TEST(QjRenderer, PutsEachGlyphAtItsCellInTheMiddleOfAHostSizeRow) {
  Vga vga;
  vga.set_mode(640, 480);
  const FontMap map;
  ScalableFonts fonts(map);
  render(*parse_sequence(gb("[{@A=3(7)1-10|20A汉g}]")), map, fonts, vga);

  // By hand: background over 12 + 24 + 12 by 30, then each glyph's ink from its cell's corner,
  // 3 pixels down.
  std::vector<uint8_t> want(640 * 480, 0);
  for (int y = 20; y < 50; ++y)
    for (int x = 10; x < 58; ++x)
      want[size_t(y) * 640 + size_t(x)] = 1;
  struct Placed {
    char32_t c;
    CellKind kind;
    int x, w;
  };
  for (const Placed& p :
       {Placed{U'A', CellKind::half, 10, 12}, Placed{U'汉', CellKind::full, 22, 24},
        Placed{U'g', CellKind::half, 46, 12}}) {
    const GlyphMask* g = fonts.glyph(map.slot(3), p.c, p.kind, p.w, 24);
    ASSERT_NE(g, nullptr);
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x) {
        const int px = p.x + g->left + x, py = 23 + g->top + y;
        if (g->ink[size_t(y * g->width + x)] && px >= 10 && px < 58 && py >= 20 && py < 50)
          want[size_t(py) * 640 + size_t(px)] = 7;
      }
  }
  EXPECT_EQ(std::vector<uint8_t>(vga.pixels().begin(), vga.pixels().end()), want);
}

TEST(QjRenderer, RedrawingARowOrThePreviewRendersNoGlyph) {
  Vga vga;
  vga.set_mode(640, 480);
  const FontMap map;
  ScalableFonts fonts(map);
  const std::vector<std::string> scroll = {gb("[{@A(7)1-207|135  宋体简 00  }]"),
                                           gb("[{@A(1)7-207|165  仿宋简 01  }]"),
                                           gb("[{@64,56=1(14)9|127-387汉字系统}]")};
  for (const std::string& s : scroll)
    render(*parse_sequence(s), map, fonts, vga);
  const uint64_t rendered = fonts.renders();
  EXPECT_GT(rendered, 0u);
  for (const std::string& s : scroll)
    render(*parse_sequence(s), map, fonts, vga);
  EXPECT_EQ(fonts.renders(), rendered);
}

} // namespace
} // namespace vpc::qj
