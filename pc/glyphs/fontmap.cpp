#include "glyphs/fontmap.h"

#include "files/folder_path.h"
#include "glyphs/font_root.h"
#include "glyphs/fontmap_file.h"

#include <algorithm>
#include <filesystem>

namespace vpc {
namespace {

// Under the font root.
constexpr std::string_view kFandolFang =
    "texlive/texmf-dist/fonts/opentype/public/fandol/FandolFang-Regular.otf";

// Faces of the collections.
constexpr int kArphicCN = 0, kArphicTW = 2; // uming.ttc, ukai.ttc
constexpr int kNotoSC = 2, kNotoTC = 3;     // Noto{Sans,Serif}CJK-*.ttc

std::string tt(std::string_view root, const char* file) {
  return font_path(root, std::string("fonts/truetype/") + file);
}
std::string noto(std::string_view root, const char* file) {
  return font_path(root, std::string("fonts/opentype/noto/") + file);
}

struct Style {
  float embolden = 0, xscale = 1, yscale = 1, shear = 0, round = 0;
};

FontLibrary lib(std::string path, int face, Style s = {}, bool traditional = false) {
  return {std::move(path), face, s.embolden, s.xscale, s.yscale, s.shear, traditional, s.round};
}

FontLibrary trad(std::string path, int face, Style s = {}) {
  return lib(std::move(path), face, s, true);
}

} // namespace

std::vector<CatalogueEntry> builtin_catalogue() { return catalogue_under(builtin_font_root()); }

std::vector<CatalogueEntry> builtin_catalogue(bool fandol) {
  return catalogue_under(builtin_font_root(), fandol);
}

std::vector<CatalogueEntry> catalogue_under(std::string_view root) {
  std::error_code ec;
  return catalogue_under(
      root, std::filesystem::is_regular_file(host_path(font_path(root, kFandolFang)), ec));
}

std::vector<CatalogueEntry> catalogue_under(std::string_view root, bool fandol) {
  const std::string song = tt(root, "arphic-gbsn00lp/gbsn00lp.ttf");
  const std::string kai = tt(root, "arphic-gkai00mp/gkai00mp.ttf");
  const std::string uming = tt(root, "arphic/uming.ttc"), ukai = tt(root, "arphic/ukai.ttc");
  const std::string sans = noto(root, "NotoSansCJK-Regular.ttc"),
                    sans_bold = noto(root, "NotoSansCJK-Bold.ttc");
  const std::string serif = noto(root, "NotoSerifCJK-Regular.ttc");
  const std::string serif_bold = noto(root, "NotoSerifCJK-Bold.ttc");
  const std::string cwfs = tt(root, "cwtex/cwfs.ttf"), cwkai = tt(root, "cwtex/cwkai.ttf");
  const std::string cwheib = tt(root, "cwtex/cwheib.ttf"), cwyen = tt(root, "cwtex/cwyen.ttf");
  const std::string smiley = tt(root, "smiley-sans/SmileySans-Oblique.ttf");
  const std::string fandol_fang = font_path(root, kFandolFang);

  return {
      {0, "宋体简", lib(song, 0), false},
      {1, "仿宋简",
       fandol ? lib(fandol_fang, 0) : lib(ukai, kArphicCN, {.embolden = -0.01f, .xscale = 0.92f}),
       !fandol},
      {2, "黑体简", lib(sans, kNotoSC), false},
      {3, "楷体简", lib(kai, 0), false},
      {4, "标宋简", lib(serif_bold, kNotoSC), false},
      // Near the weight of the real rounded 准圆繁; the radius stays under half the thinnest
      // stroke left after thinning, which would otherwise fold over.
      {6, "细圆简", lib(sans, kNotoSC, {.embolden = -0.03f, .round = 0.007f}), true},
      {7, "准圆简", lib(sans, kNotoSC, {.embolden = -0.02f, .round = 0.01f}), true},
      {8, "隶变简", lib(serif_bold, kNotoSC, {.yscale = 0.8f}), true},
      {9, "大黑简", lib(sans_bold, kNotoSC, {.embolden = 0.03f}), true},
      {10, "魏碑简", lib(kai, 0, {.embolden = 0.03f}), true},
      {11, "行楷简", lib(ukai, kArphicCN, {.shear = 0.2f}), true},
      {12, "隶书简", lib(ukai, kArphicCN, {.embolden = 0.015f, .yscale = 0.8f}), true},
      {13, "姚体简", lib(serif, kNotoSC, {.xscale = 0.85f}), true},
      {14, "美黑简", lib(smiley, 0), true},
      {20, "宋体繁", trad(uming, kArphicTW), false},
      {21, "仿宋繁", trad(cwfs, 0), false},
      {22, "黑体繁", trad(sans, kNotoTC), false},
      {23, "楷体繁", trad(cwkai, 0), false},
      {26, "细圆繁", trad(cwyen, 0, {.embolden = -0.015f}), false},
      {27, "准圆繁", trad(cwyen, 0), false},
      {28, "隶变繁", trad(serif_bold, kNotoTC, {.yscale = 0.8f}), true},
      {29, "大黑繁", trad(cwheib, 0), false},
      {30, "魏碑繁", trad(ukai, kArphicTW, {.embolden = 0.03f}), true},
      {31, "行楷繁", trad(cwkai, 0, {.shear = 0.2f}), true},
      {32, "琥珀繁", trad(cwyen, 0, {.embolden = 0.05f}), true},
      {33, "综艺繁", trad(sans_bold, kNotoTC, {.embolden = 0.02f, .yscale = 0.85f}), true},
  };
}

FontMap::FontMap(const std::optional<std::string>& file, std::vector<CatalogueEntry> catalogue)
    : FontMap(file, std::move(catalogue), builtin_font_root()) {}

FontMap::FontMap(const std::optional<std::string>& file, std::vector<CatalogueEntry> catalogue,
                 std::string_view font_root) {
  slot_of_.fill(-1);
  for (CatalogueEntry& e : catalogue)
    set(e.number, std::move(e.library));
  if (file) {
    // The catalogue's numbers 20-33 are the traditional ones.
    for (FontMapLine& line : read_font_map(*file)) {
      const int old = slot_of_[size_t(line.number)];
      line.library.traditional =
          line.traditional.value_or(old >= 0 && libraries_[size_t(old)].traditional);
      set(line.number, std::move(line.library));
    }
  }
  const std::string sans = noto(font_root, "NotoSansCJK-Regular.ttc");
  const std::string uming = tt(font_root, "arphic/uming.ttc");
  simplified_fallbacks_ = {{sans, kNotoSC}, {uming, kArphicCN}};
  traditional_fallbacks_ = {{uming, kArphicTW}, {sans, kNotoTC}, {sans, kNotoSC}};
}

void FontMap::set(int number, FontLibrary library) {
  int16_t& slot = slot_of_[size_t(number)];
  if (slot >= 0) {
    libraries_[size_t(slot)] = std::move(library);
    return;
  }
  slot = int16_t(libraries_.size());
  libraries_.push_back(std::move(library));
}

int FontMap::slot(int number) const {
  const int s = number >= 0 && number <= kMaxNumber ? slot_of_[size_t(number)] : -1;
  return s >= 0 ? s : slot_of_[0];
}

std::span<const FontFile> FontMap::fallbacks(bool traditional) const {
  return traditional ? traditional_fallbacks_ : simplified_fallbacks_;
}

} // namespace vpc
