#include "glyphs/pcf_hanzi.h"

#include "glyphs/gb2312.h"
#include "glyphs/whole_file.h"

#include <ft2build.h>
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

} // namespace

struct PcfHanzi::Impl {
  std::vector<uint8_t> pcf; // the face reads its glyphs from here
  std::unique_ptr<FT_LibraryRec_, LibraryDone> library;
  std::unique_ptr<FT_FaceRec_, FaceDone> face;
  int baseline = 0; // rows above the baseline in the 16-row box
};

PcfHanzi::PcfHanzi() : impl_(std::make_unique<Impl>()) {}
PcfHanzi::~PcfHanzi() = default;

Result<void> PcfHanzi::open(std::FILE* in) {
  Impl& m = *impl_;
  auto fail = [&m](Failure failure) {
    m.face.reset();
    m.library.reset();
    m.pcf = {};
    return failure;
  };
  auto unread = [&fail](const char* reason) {
    return fail({.step = Step::decode, .words = reason});
  };
  Result<std::vector<uint8_t>> bytes = read_whole_file(in);
  if (!bytes) return fail(bytes.failure());
  m.pcf = std::move(*bytes);
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return unread("FreeType could not start");
  m.library.reset(lib);
  FT_Face f = nullptr;
  if (FT_New_Memory_Face(lib, m.pcf.data(), FT_Long(m.pcf.size()), 0, &f) != 0)
    return unread("not a font FreeType can read");
  m.face.reset(f);
  // The GB-encoded PCF has a single charmap without a registered encoding, keyed by GL code.
  if (f->num_charmaps < 1 || FT_Set_Charmap(f, f->charmaps[0]) != 0 || f->num_fixed_sizes < 1 ||
      FT_Select_Size(f, 0) != 0)
    return unread("no bitmap strike with a character map");
  m.baseline = int(f->size->metrics.ascender >> 6);
  return {};
}

bool PcfHanzi::glyph(uint8_t lead, uint8_t trail, Rows& out) const {
  const Impl& m = *impl_;
  if (!m.face) return false;
  if (!is_gb2312_byte(lead) || !is_gb2312_byte(trail)) return false;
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

} // namespace vpc
