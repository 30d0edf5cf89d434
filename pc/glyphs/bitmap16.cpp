#include "bitmap16.h"

#include "hex_ascii.h"
#include "whole_file.h"

#include <fstream>
#include <ft2build.h>
#include <iostream>
#include <vector>
#include FT_FREETYPE_H

namespace vpc {
namespace {

struct LibraryDone {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDone {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};

void warn(const std::string& what, const std::string& path, const std::string& package,
          const std::string& why) {
  std::cerr << "typovarn: cannot read the " << what << " " << path << " (Debian package " << package
            << "): " << why << "; those characters show as boxes\n";
}

} // namespace

struct Bitmap16::Impl {
  Sources sources;

  bool hanzi_tried = false;
  std::vector<uint8_t> pcf; // the face reads its glyphs from here
  std::unique_ptr<FT_LibraryRec_, LibraryDone> library;
  std::unique_ptr<FT_FaceRec_, FaceDone> face;
  int baseline = 0; // rows above the baseline in the 16-row box

  bool ascii_tried = false;
  HexAscii ascii;

  bool load_hanzi();
  void load_ascii();
};

bool Bitmap16::Impl::load_hanzi() {
  hanzi_tried = true;
  auto fail = [this](const std::string& why) {
    warn("16-dot GB2312 font", sources.hanzi, "xfonts-base", why);
    face.reset();
    library.reset();
    pcf = {};
    return false;
  };
  std::string why;
  if (!read_whole_file(sources.hanzi, pcf, why)) return fail(why);
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return fail("FreeType could not start");
  library.reset(lib);
  FT_Face f = nullptr;
  if (FT_New_Memory_Face(lib, pcf.data(), FT_Long(pcf.size()), 0, &f) != 0)
    return fail("not a font FreeType can read");
  face.reset(f);
  // The GB-encoded PCF has a single charmap without a registered encoding, keyed by GL code.
  if (f->num_charmaps < 1 || FT_Set_Charmap(f, f->charmaps[0]) != 0 || f->num_fixed_sizes < 1 ||
      FT_Select_Size(f, 0) != 0)
    return fail("no bitmap strike with a character map");
  baseline = int(f->size->metrics.ascender >> 6);
  return true;
}

void Bitmap16::Impl::load_ascii() {
  ascii_tried = true;
  std::ifstream in(sources.ascii);
  if (!in) {
    warn("8 x 16 ASCII font", sources.ascii, "unifont", "the file cannot be opened");
    return;
  }
  if (!read_hex_ascii(in, ascii))
    warn("8 x 16 ASCII font", sources.ascii, "unifont", "no 8 x 16 ASCII glyph in it");
}

Bitmap16::Sources Bitmap16::Sources::under(std::string_view root) {
  return {font_path(root, kHanzi), font_path(root, kAscii)};
}

Bitmap16::Bitmap16() : Bitmap16(Sources{}) {}
Bitmap16::Bitmap16(Sources sources) : impl_(std::make_unique<Impl>()) {
  impl_->sources = std::move(sources);
}
Bitmap16::~Bitmap16() = default;

bool Bitmap16::hanzi(uint8_t lead, uint8_t trail, Hanzi& out) {
  if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) return false;
  Impl& m = *impl_;
  if (!m.hanzi_tried) m.load_hanzi();
  if (!m.face) return false;
  FT_Face f = m.face.get();
  const FT_ULong gl = FT_ULong((lead & 0x7F) << 8 | (trail & 0x7F));
  const FT_UInt index = FT_Get_Char_Index(f, gl);
  if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0) return false;
  if (f->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(f->glyph, FT_RENDER_MODE_MONO) != 0)
    return false;
  const FT_Bitmap& b = f->glyph->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_MONO || b.pitch < 0) return false;
  // Place the bitmap by its bearing in the 16 x 16 box; whatever falls outside is cut off.
  out.fill(0);
  const int top = m.baseline - f->glyph->bitmap_top, left = f->glyph->bitmap_left;
  for (int y = 0; y < int(b.rows); ++y) {
    const int row = top + y;
    if (row < 0 || row >= 16) continue;
    const unsigned char* src = b.buffer + y * b.pitch;
    for (int x = 0; x < int(b.width); ++x) {
      const int column = left + x;
      if (column < 0 || column >= 16) continue;
      if (src[x >> 3] & (0x80 >> (x & 7))) out[row] |= uint16_t(0x8000 >> column);
    }
  }
  return true;
}

bool Bitmap16::ascii(uint8_t byte, Ascii& out) {
  if (byte < HexAscii::kFirst || byte > HexAscii::kLast) return false;
  Impl& m = *impl_;
  if (!m.ascii_tried) m.load_ascii();
  if (!m.ascii.present.test(byte - HexAscii::kFirst)) return false;
  out = m.ascii.glyphs[byte - HexAscii::kFirst];
  return true;
}

} // namespace vpc
