// Glyphs rendered at build time: the start-up screen's are exactly what the fonts render now and
// cover the whole screen, and a table stands for a library only while its files are as built.
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/prebuilt_glyphs.h"
#include "pc/glyphs/scalable.h"
#include "pc/glyphs/start_glyphs.h"
#include "pc/machine/machine.h"
#include "pc/qj/qj.h"
#include "pc/settings/settings.h"
#include "program/fonts/settings_record.h"
#include "program/screen/main_screen.h"
#include "support/program_fixture.h"
#include "support/scratch_dir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace vpc {
namespace {

namespace fs = std::filesystem;

std::string signature_of(const FontMap& map, int slot) {
  const FontLibrary& lib = map.library(slot);
  return library_signature(lib, map.fallbacks(lib.traditional));
}

void expect_same(const GlyphMask& a, const GlyphMask& b, const std::string& what) {
  EXPECT_EQ(a.left, b.left) << what;
  EXPECT_EQ(a.top, b.top) << what;
  EXPECT_EQ(a.width, b.width) << what;
  EXPECT_EQ(a.height, b.height) << what;
  EXPECT_EQ(a.code_point, b.code_point) << what;
  EXPECT_EQ(a.source, b.source) << what;
  EXPECT_TRUE(a.ink == b.ink) << what;
}

TEST(StartGlyphs, AreWhatTheFontsRenderNow) {
  if (!TYPOVARN_GLYPH_TABLES) GTEST_SKIP() << "the build made no glyph tables";
  const PrebuiltTable& table = start_glyphs();
  ASSERT_FALSE(table.glyphs.empty()) << "the build rendered no start-up glyphs";
  const FontMap map;
  ScalableFonts fonts(map); // no table: FreeType renders every glyph
  std::vector<int> slot_of(table.libraries.size(), -1);
  for (int slot = 0; slot < map.slots(); ++slot)
    for (size_t i = 0; i < table.libraries.size(); ++i)
      if (table.libraries[i].signature == signature_of(map, slot)) slot_of[i] = slot;
  for (size_t i = 0; i < table.libraries.size(); ++i) {
    ASSERT_NE(slot_of[i], -1) << table.libraries[i].signature << " is no library of the map";
    EXPECT_EQ(prebuilt_library(table, table.libraries[i].signature), int(i))
        << "the files changed since the build: " << table.libraries[i].signature;
  }
  for (const PrebuiltGlyph& g : table.glyphs) {
    const GlyphKey k = split_glyph_key(g.key);
    const std::string what = std::string(table.libraries[size_t(k.library)].signature) + " U+" +
                             std::to_string(uint32_t(k.cp)) + " " + std::to_string(k.w) + "x" +
                             std::to_string(k.h);
    bool present = false;
    GlyphMask prebuilt;
    ASSERT_TRUE(prebuilt_glyph(table, k.library, k.cp, k.kind, k.w, k.h, present, prebuilt));
    const GlyphMask* rendered = fonts.glyph(slot_of[size_t(k.library)], k.cp, k.kind, k.w, k.h);
    ASSERT_EQ(present, rendered != nullptr) << what;
    if (rendered) expect_same(prebuilt, *rendered, what);
  }
}

// The whole start-up screen from the table, whichever libraries ZEL.COM names.
class StartScreen : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(StartScreen, RendersNoGlyph) {
  if (!TYPOVARN_GLYPH_TABLES) GTEST_SKIP() << "the build made no glyph tables";
  const uint8_t n = uint8_t(GetParam());
  write_zel({n, n, n, n});
  Settings settings;
  settings.start_glyphs = &start_glyphs();
  power_on("", settings);
  open_zel();
  ASSERT_EQ(READCFG(), 1);
  start_graphics();
  DRAWMAINSCREEN();
  ASSERT_TRUE(m().qj);
  EXPECT_EQ(m().qj->fonts().renders(), 0u);
}

// The default Song, a rounded stand-in, a real traditional face, the last of the list.
INSTANTIATE_TEST_SUITE_P(Fonts, StartScreen, testing::Values(0, 7, 27, 33),
                         [](const auto& info) { return "font_" + std::to_string(info.param); });

// A table of one library over a file of its own, to change under it.
class FixtureTable : public ::testing::Test {
protected:
  void SetUp() override {
    font_ = (dir_ / "kai.ttf").string();
    fs::copy_file(FontMap().library(FontMap().slot(3)).path, font_);
    map_ = std::make_unique<FontMap>(
        std::nullopt, std::vector<CatalogueEntry>{{0, "kai", FontLibrary{font_}, false}});
    signature_ = signature_of(*map_, map_->slot(0));
    ASSERT_TRUE(file_stamp(font_, file_.size, file_.mtime_ns));
    file_.path = font_;
    library_ = {signature_, {&file_, 1}};
    // 汉 in a 3 x 2 mask of 101 / 010, in the second byte; 龘 in no face.
    glyphs_[0] = {glyph_key(0, U'汉', CellKind::full, 24, 24), true, 5, 6, 3, 2, U'汉', 0, 8};
    glyphs_[1] = {glyph_key(0, U'龘', CellKind::full, 24, 24), false, 0, 0, 0, 0, 0, 0, 0};
    ink_[0] = 0b11111111;
    ink_[1] = 0b10101011; // the last two bits are not the mask's
    table_ = {{&library_, 1}, glyphs_, ink_};
  }
  ScratchDir scratch_;
  const fs::path dir_ = scratch_.path;
  std::string font_, signature_;
  std::unique_ptr<FontMap> map_;
  BuiltFile file_;
  PrebuiltLibrary library_;
  PrebuiltGlyph glyphs_[2];
  uint8_t ink_[2];
  PrebuiltTable table_;
};

TEST_F(FixtureTable, GivesItsMasksAndAbsencesBitForBit) {
  EXPECT_EQ(prebuilt_library(table_, signature_), 0);
  EXPECT_EQ(prebuilt_library(table_, signature_ + " other"), -1);
  bool present = false;
  GlyphMask m;
  ASSERT_TRUE(prebuilt_glyph(table_, 0, U'汉', CellKind::full, 24, 24, present, m));
  EXPECT_TRUE(present);
  EXPECT_EQ(m.left, 5);
  EXPECT_EQ(m.top, 6);
  EXPECT_EQ(m.ink, (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
  present = true;
  ASSERT_TRUE(prebuilt_glyph(table_, 0, U'龘', CellKind::full, 24, 24, present, m));
  EXPECT_FALSE(present);
  // Another size, kind or library is not in the table.
  EXPECT_FALSE(prebuilt_glyph(table_, 0, U'汉', CellKind::full, 24, 23, present, m));
  EXPECT_FALSE(prebuilt_glyph(table_, 0, U'汉', CellKind::half, 24, 24, present, m));
  EXPECT_FALSE(prebuilt_glyph(table_, 1, U'汉', CellKind::full, 24, 24, present, m));
}

TEST_F(FixtureTable, StandsForTheLibraryOnlyWhileItsFileIsAsBuilt) {
  {
    ScalableFonts fonts(*map_, &table_);
    const GlyphMask* g = fonts.glyph(map_->slot(0), U'汉', CellKind::full, 24, 24);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 3) << "the table's mask";
    EXPECT_EQ(fonts.glyph(map_->slot(0), U'龘', CellKind::full, 24, 24), nullptr);
    EXPECT_EQ(fonts.renders(), 0u);
  }
  fs::last_write_time(font_, fs::last_write_time(font_) + std::chrono::seconds(5));
  ScalableFonts fonts(*map_, &table_);
  const GlyphMask* g = fonts.glyph(map_->slot(0), U'汉', CellKind::full, 24, 24);
  ASSERT_NE(g, nullptr);
  EXPECT_GT(g->width, 3) << "rendered from the changed file";
  EXPECT_EQ(fonts.renders(), 1u);
}

} // namespace
} // namespace vpc
