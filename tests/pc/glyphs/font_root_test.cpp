// One font root: the catalogue, its fallbacks and the text cells' fonts all resolve from the same
// folder, the machine's setting, under the same relative names as the build's default root.
#include "pc/glyphs/bitmap16.h"
#include "pc/glyphs/font_root.h"
#include "pc/glyphs/fontmap.h"
#include "pc/machine/machine.h"
#include "support/scratch_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vpc {
namespace {

namespace fs = std::filesystem;

// The part of PATH under ROOT, or empty when it is not under it.
std::string under(const std::string& path, const fs::path& root) {
  const fs::path rel = fs::path(path).lexically_relative(root);
  return rel.empty() || *rel.begin() == ".." ? std::string() : rel.string();
}

TEST(FontPath, JoinsRootAndRelativeName) {
  const struct {
    std::string_view root, rel, want;
  } cases[] = {
      {"/usr/share", "unifont/unifont.hex", "/usr/share/unifont/unifont.hex"},
      {"/srv/fonts/", "fonts/truetype/a.ttf", "/srv/fonts/fonts/truetype/a.ttf"},
      {"", "unifont/unifont.hex", "unifont/unifont.hex"}, // a page's own folder
      {"data", "texlive/f.otf", "data/texlive/f.otf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(font_path(c.root, c.rel), c.want) << c.root << " " << c.rel;
}

class FontRoot : public ::testing::Test {
protected:
  // Makes the file of the build's root at PATH appear under our root, by the same name.
  void mirror(const std::string& path) {
    const std::string rel = under(path, builtin_font_root());
    ASSERT_FALSE(rel.empty()) << path;
    fs::create_directories((root_ / rel).parent_path());
    std::error_code ec;
    fs::create_symlink(path, root_ / rel, ec);
  }
  ScratchDir scratch_;
  const fs::path root_ = scratch_.path;
};

TEST_F(FontRoot, CatalogueAndFallbacksUseTheRootWithTheDefaultsRelativeNames) {
  const std::vector<CatalogueEntry> ours = catalogue_under(root_.string(), false);
  const std::vector<CatalogueEntry> builtin = builtin_catalogue(false);
  ASSERT_EQ(ours.size(), builtin.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    const std::string rel = under(ours[i].library.path, root_);
    EXPECT_FALSE(rel.empty()) << ours[i].library.path;
    EXPECT_EQ(rel, under(builtin[i].library.path, builtin_font_root())) << ours[i].number;
  }
  const FontMap map(std::nullopt, ours, root_.string());
  const FontMap builtin_map;
  for (bool traditional : {false, true}) {
    const auto a = map.fallbacks(traditional), b = builtin_map.fallbacks(traditional);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(under(a[i].path, root_), under(b[i].path, builtin_font_root())) << a[i].path;
      EXPECT_EQ(a[i].face, b[i].face);
    }
  }
}

TEST_F(FontRoot, FandolFangIsTakenWhenTheRootHasIt) {
  EXPECT_TRUE(catalogue_under(root_.string())[1].stand_in);
  const std::string fandol = catalogue_under(root_.string(), true)[1].library.path;
  ASSERT_FALSE(under(fandol, root_).empty()) << fandol;
  EXPECT_EQ(under(fandol, root_).rfind("texlive/", 0), 0u) << fandol;
  fs::create_directories(fs::path(fandol).parent_path());
  std::ofstream(fandol) << "x";
  const auto cat = catalogue_under(root_.string());
  EXPECT_FALSE(cat[1].stand_in);
  EXPECT_EQ(cat[1].library.path, fandol);
}

TEST_F(FontRoot, TextCellFontsComeFromTheMachinesRoot) {
  EXPECT_EQ(Bitmap16::Sources{}.hanzi, Bitmap16::Sources::under(builtin_font_root()).hanzi);
  EXPECT_EQ(Bitmap16::Sources{}.ascii, Bitmap16::Sources::under(builtin_font_root()).ascii);
  Settings s;
  s.display = DisplayKind::headless;
  s.qj = false;
  s.font_root = root_.string();
  const int null_fd = open("/dev/null", O_WRONLY);
  {
    // An empty root: both fonts are missing, and the warnings name files under it.
    Machine m(s, null_fd);
    Bitmap16::Ascii a;
    Bitmap16::Hanzi h;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(m.bitmap16.ascii('A', a));
    EXPECT_FALSE(m.bitmap16.hanzi(0xBA, 0xBA, h));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find((root_ / "unifont/unifont.hex").string()), std::string::npos) << err;
    EXPECT_NE(err.find((root_ / "fonts/X11/misc/gb16st.pcf.gz").string()), std::string::npos)
        << err;
  }
  // The same names put under it: the same glyphs as from the build's root.
  const Bitmap16::Sources builtin;
  mirror(builtin.ascii);
  mirror(builtin.hanzi);
  Machine m(s, null_fd);
  Bitmap16 reference;
  Bitmap16::Ascii a, ra;
  Bitmap16::Hanzi h, rh;
  ASSERT_TRUE(m.bitmap16.ascii('A', a));
  ASSERT_TRUE(reference.ascii('A', ra));
  EXPECT_EQ(a, ra);
  ASSERT_TRUE(m.bitmap16.hanzi(0xBA, 0xBA, h));
  ASSERT_TRUE(reference.hanzi(0xBA, 0xBA, rh));
  EXPECT_EQ(h, rh);
  close(null_fd);
}

} // namespace
} // namespace vpc
