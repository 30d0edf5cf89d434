// Scalable glyphs: each library draws from its own font, the traditional libraries draw
// traditional forms, a glyph a font lacks comes from a look-alike or the fallback, glyphs sit
// inside their cells, and the 26 libraries look different from one another.
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/gb2312.h"
#include "pc/glyphs/scalable.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace vpc {
namespace {

// The ink of a glyph as pixels of a W x H cell (ink outside the cell is dropped).
std::vector<uint8_t> in_cell(const GlyphMask& g, int w, int h) {
  std::vector<uint8_t> px(size_t(w) * size_t(h), 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const int cx = x + g.left, cy = y + g.top;
      if (g.ink[size_t(y) * size_t(g.width) + size_t(x)] && cx >= 0 && cy >= 0 && cx < w && cy < h)
        px[size_t(cy) * size_t(w) + size_t(cx)] = 1;
    }
  return px;
}

class Scalable : public ::testing::Test {
protected:
  const GlyphMask& glyph(int number, char32_t c, CellKind kind = CellKind::full, int w = 56,
                         int h = 64) {
    const GlyphMask* g = fonts.glyph(map.slot(number), c, kind, w, h);
    if (!g) throw std::runtime_error("no glyph");
    return *g;
  }

  FontMap map;
  ScalableFonts fonts{map};
};

TEST_F(Scalable, TraditionalLibraryDrawsTheTraditionalForm) {
  for (int number : {20, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33}) {
    const GlyphMask han = glyph(number, U'汉');
    EXPECT_EQ(uint32_t(han.code_point), uint32_t(U'漢')) << number;
    EXPECT_EQ(in_cell(han, 56, 64), in_cell(glyph(number, U'漢'), 56, 64)) << number;
  }
  // A simplified library draws the code as it is.
  EXPECT_EQ(uint32_t(glyph(0, U'汉').code_point), uint32_t(U'汉'));
  EXPECT_EQ(uint32_t(glyph(2, U'汉').code_point), uint32_t(U'汉'));
}

TEST_F(Scalable, EveryLibraryDrawsThePreviewFromItsOwnFont) {
  for (const CatalogueEntry& e : builtin_catalogue())
    for (char32_t c : {U'汉', U'字', U'系', U'统', U'宋', U'Z'}) {
      const GlyphMask& g = glyph(e.number, c, c < 0x80 ? CellKind::half : CellKind::full);
      EXPECT_EQ(g.source, 0) << e.number << " U+" << std::hex << uint32_t(c);
      EXPECT_NE(std::count(g.ink.begin(), g.ink.end(), 1), 0) << e.number;
    }
}

TEST_F(Scalable, FontsLackingTheGb2312DotAndDashUseTheirLookAlikes) {
  // The GB fonts have U+00B7 and U+2014 where iconv gives GB2312 A1A4 and A1AA.
  for (auto [asked, drawn] : {std::pair{U'\u30FB', U'\u00B7'}, std::pair{U'\u2015', U'\u2014'}}) {
    const GlyphMask& g = glyph(0, asked);
    EXPECT_EQ(uint32_t(g.code_point), uint32_t(drawn));
    EXPECT_EQ(g.source, 0);
  }
}

TEST_F(Scalable, AGlyphTheFontLacksComesFromTheFallback) {
  // Smiley Sans (美黑简) has no U+3003 (GB2312 A1A8).
  const GlyphMask& ditto = glyph(14, U'\u3003');
  EXPECT_GT(ditto.source, 0);
  EXPECT_NE(std::count(ditto.ink.begin(), ditto.ink.end(), 1), 0);
  EXPECT_EQ(glyph(14, U'汉').source, 0);
}

TEST_F(Scalable, NoGb2312CharacterIsDroppedByTheLeastCoveredLibraries) {
  // cwTeX FangSong holds about two thirds of GB2312, Smiley Sans lacks symbols.
  for (int number : {21, 14})
    for (int lead = 0xA1; lead <= 0xF7; ++lead)
      for (int trail = 0xA1; trail <= 0xFE; ++trail)
        if (const char32_t c = gb2312_to_unicode(uint8_t(lead), uint8_t(trail))) {
          ASSERT_NE(fonts.glyph(map.slot(number), c, CellKind::full, 8, 8), nullptr)
              << number << " " << std::hex << lead << trail;
        }
}

TEST_F(Scalable, FullHeightHanziStayInsideTheirCell) {
  // Per-face placement: a fixed baseline lets several fonts overflow a 56 x 64 cell.
  for (const CatalogueEntry& e : builtin_catalogue())
    for (auto [w, h] : {std::pair{56, 64}, std::pair{24, 24}, std::pair{64, 64}}) {
      const GlyphMask& g = glyph(e.number, U'国', CellKind::full, w, h);
      const auto inside = in_cell(g, w, h);
      EXPECT_EQ(std::count(inside.begin(), inside.end(), 1),
                std::count(g.ink.begin(), g.ink.end(), 1))
          << e.number << " at " << w << "x" << h;
    }
}

TEST_F(Scalable, ASingleByteFillsItsHalfCellCentred) {
  const GlyphMask& m = glyph(2, U'M', CellKind::half, 28, 64);
  int left = 28, right = -1;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.ink[size_t(y * m.width + x)]) {
        left = std::min(left, x + m.left);
        right = std::max(right, x + m.left);
      }
  EXPECT_GE(left, 0);
  EXPECT_LT(right, 28);
  EXPECT_GE(right - left + 1, 28 / 2); // not squeezed into a quarter of the em
  EXPECT_LE(std::abs(left - (27 - right)), 2);
}

TEST_F(Scalable, DrawingAgainRendersNothingNew) {
  for (char32_t c : {U'汉', U'字'})
    glyph(3, c);
  const uint64_t before = fonts.renders();
  for (char32_t c : {U'汉', U'字'})
    glyph(3, c);
  EXPECT_EQ(fonts.renders(), before);
  glyph(3, U'汉', CellKind::full, 48, 48); // another size is another glyph
  EXPECT_GT(fonts.renders(), before);
}

// The preview of every library, 汉字系统 at 64 high, 56 wide, as pixels.
std::map<int, std::vector<uint8_t>> previews(const FontMap& map) {
  ScalableFonts fonts(map);
  std::map<int, std::vector<uint8_t>> out;
  for (const CatalogueEntry& e : builtin_catalogue()) {
    std::vector<uint8_t>& px = out[e.number];
    for (char32_t c : {U'汉', U'字', U'系', U'统'}) {
      const GlyphMask* g = fonts.glyph(map.slot(e.number), c, CellKind::full, 56, 64);
      const auto cell = g ? in_cell(*g, 56, 64) : std::vector<uint8_t>(56 * 64, 0);
      px.insert(px.end(), cell.begin(), cell.end());
    }
  }
  return out;
}

// Ink pixels of a glyph.
long ink(const GlyphMask& g) { return long(std::count(g.ink.begin(), g.ink.end(), 1)); }

TEST_F(Scalable, RoundedStandInsHaveNoSquareCornerAtAStrokesEnds) {
  // 一 magnified: the four corners of its one stroke. A square end inks the corner pixel of the
  // stroke's box; a rounded one leaves it and its two neighbours blank. Hei is square.
  const struct {
    int number;
    bool round;
  } cases[] = {{6, true}, {7, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const GlyphMask& g = glyph(c.number, U'一', CellKind::full, 800, 800);
    int x0 = g.width, x1 = -1, y0 = g.height, y1 = -1;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.ink[size_t(y) * size_t(g.width) + size_t(x)]) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GT(x1 - x0, 400);
    ASSERT_GT(y1 - y0, 10);
    auto at = [&](int x, int y) { return g.ink[size_t(y) * size_t(g.width) + size_t(x)]; };
    for (const auto& [cx, cy, dx, dy] :
         {std::array{x0, y0, 1, 1}, {x1, y0, -1, 1}, {x0, y1, 1, -1}, {x1, y1, -1, -1}}) {
      const int corner = at(cx, cy) + at(cx + dx, cy) + at(cx, cy + dy);
      if (c.round)
        EXPECT_EQ(corner, 0) << "corner " << cx << "," << cy;
      else
        EXPECT_EQ(corner, 3) << "corner " << cx << "," << cy;
    }
  }
}

TEST_F(Scalable, RoundedStandInsWeighNearTheRealRoundedFace) {
  // Ink over a line of text, against 准圆繁 (a real rounded face): 准圆简 within a tenth of it,
  // 细圆简 lighter, by a tenth to a third.
  for (const int size : {24, 56, 128}) {
    SCOPED_TRACE(size);
    long light = 0, standard = 0, real = 0;
    for (const char32_t c : std::u32string_view(U"汉字系统永国中东体设置宋仿黑楷标细圆准隶变"))
      light += ink(glyph(6, c, CellKind::full, size, size)),
          standard += ink(glyph(7, c, CellKind::full, size, size)),
          real += ink(glyph(27, c, CellKind::full, size, size));
    EXPECT_NEAR(double(standard) / double(real), 1.0, 0.1);
    EXPECT_GT(double(light) / double(standard), 0.67);
    EXPECT_LT(double(light) / double(standard), 0.9);
  }
}

TEST(FontLibraries, TheTwentySixArePairwiseDistinct) {
  std::vector<bool> variants = {false};
  if (std::filesystem::exists(builtin_catalogue(true)[1].library.path)) variants.push_back(true);
  for (bool fandol : variants) {
    const auto px = previews(FontMap(std::nullopt, builtin_catalogue(fandol)));
    for (auto a = px.begin(); a != px.end(); ++a)
      for (auto b = std::next(a); b != px.end(); ++b) {
        size_t differ = 0;
        for (size_t i = 0; i < a->second.size(); ++i)
          differ += a->second[i] != b->second[i];
        // At least 4 % of the preview's pixels.
        EXPECT_GT(differ, a->second.size() / 25)
            << a->first << " and " << b->first << (fandol ? " with FandolFang" : "");
      }
  }
}

} // namespace
} // namespace vpc
