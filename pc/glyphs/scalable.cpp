#include "glyphs/scalable.h"

#include "failures/cause.h"
#include "glyphs/font_stream.h"
#include "glyphs/prebuilt_glyphs.h"
#include "glyphs/traditional.h"
#include "messages/error_line.h"
#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"

#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include <map>
#include <unordered_map>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace vpc {
namespace {

// Hanzi that fill the em box from top to bottom and side to side in any style; their union is
// what a face's glyphs are centred by. Traditional-only fonts have the last two.
constexpr char32_t kReference[] = {U'国', U'中', U'永', U'字', U'東', U'龍'};

// Code points some fonts lack and the look-alike to use from the same font: GB2312 A1A4 and A1AA
// decode to U+30FB and U+2015, where the GB fonts put U+00B7 and U+2014; and the other way.
constexpr char32_t kLookAlikes[][2] = {
    {U'\u30FB', U'\u00B7'}, {U'\u2015', U'\u2014'}, {U'\u00B7', U'\u30FB'}, {U'\u2014', U'\u2015'}};

char32_t look_alike(char32_t c) {
  for (const auto& pair : kLookAlikes)
    if (pair[0] == c) return pair[1];
  return 0;
}

// Emboldens OUTLINE by S (26.6; negative thins it). Emboldening keeps the left and bottom edges,
// so the outline moves back by half of S to stay centred.
void embolden_centred(FT_Outline& outline, FT_Pos s) {
  FT_Outline_Embolden(&outline, s);
  FT_Outline_Translate(&outline, -s / 2, -s / 2);
}

// A face of a font file cannot be used, for WHY.
Failure unusable(const char* why) { return {.step = Step::decode, .words = why}; }

// Beyond this the cache starts over (bytes of masks).
constexpr size_t kCacheBytes = size_t(32) << 20;

struct Face {
  FontStream stream; // FreeType reads the face's file through it
  FT_Face ft = nullptr;
  int size_w = 0, size_h = 0; // the pixel size last set
  bool cut = false;           // its file was cut during the run: not used again
};

// Extents of the reference hanzi in em units, y up from the baseline, after the transforms.
struct Extents {
  double left = 0, right = 1, bottom = -0.12, top = 0.88;
};

// A face of a library's chain, opened and measured when first asked for a glyph.
struct Source {
  std::string path;
  int index = 0;
  bool tried = false;
  Face* face = nullptr;
  Extents ext;
};

struct Library {
  bool built = false;
  std::vector<Source> chain; // own face first, then the fallbacks
};

FT_Matrix matrix_of(const FontLibrary& lib) {
  // Scale, then slant by the scaled height: x' = xs*x + shear*ys*y, y' = ys*y.
  return {FT_Fixed(std::lround(lib.xscale * 65536.0)),
          FT_Fixed(std::lround(lib.shear * lib.yscale * 65536.0)), 0,
          FT_Fixed(std::lround(lib.yscale * 65536.0))};
}

struct GlyphDeleter {
  void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDeleter>;

struct StrokerDeleter {
  void operator()(FT_Stroker s) const { FT_Stroker_Done(s); }
};

bool transformed(const FontLibrary& lib) {
  return lib.xscale != 1 || lib.yscale != 1 || lib.shear != 0;
}

} // namespace

struct ScalableFonts::Impl {
  const FontMap& map;
  FT_Library ft = nullptr;
  bool ft_failed = false;
  std::map<std::pair<std::string, int>, Face> faces;
  std::vector<Library> libraries;
  struct Entry {
    bool present = false;
    GlyphMask mask;
  };
  std::unordered_map<uint64_t, Entry> cache;
  std::unique_ptr<std::remove_pointer_t<FT_Stroker>, StrokerDeleter> stroker;
  size_t cache_bytes = 0;
  uint64_t renders = 0;

  const PrebuiltTable* prebuilt;
  std::vector<int> prebuilt_of; // a slot's library in PREBUILT; -1: none; -2: not looked up yet

  Impl(const FontMap& m, const PrebuiltTable* p)
      : map(m), libraries(size_t(m.slots())), prebuilt(p), prebuilt_of(size_t(m.slots()), -2) {}

  // The glyph from the prebuilt ones, when they have it for the slot's library as it is now.
  bool from_prebuilt(int slot, char32_t cp, CellKind kind, int w, int h, Entry& entry) {
    if (!prebuilt) return false;
    int& lib = prebuilt_of[size_t(slot)];
    if (lib == -2) {
      const FontLibrary& l = map.library(slot);
      lib = prebuilt_library(*prebuilt, library_signature(l, map.fallbacks(l.traditional)));
    }
    return lib >= 0 && prebuilt_glyph(*prebuilt, lib, cp, kind, w, h, entry.present, entry.mask);
  }

  ~Impl() {
    stroker.reset();
    for (auto& [key, face] : faces)
      if (face.ft) FT_Done_Face(face.ft);
    if (ft) FT_Done_FreeType(ft);
  }

  Face* open(const std::string& path, int index) {
    if (!ft && !ft_failed) ft_failed = FT_Init_FreeType(&ft) != 0;
    if (ft_failed) return nullptr;
    auto [it, fresh] = faces.try_emplace({path, index});
    Face& face = it->second;
    if (fresh)
      if (const Result<void> opened = open_face(face, path, index); !opened)
        // TRANSLATORS: The font file's path, the face number in it, and why.
        error_line(formatted(_("font %s (face %d) cannot be opened: %s; its glyphs "
                               "come from the fallback fonts"),
                             escaped(path).c_str(), index, cause(opened.failure()).c_str()));
    return face.ft && !face.cut ? &face : nullptr;
  }

  // Opens face INDEX of PATH into FACE; the failure when it cannot be used.
  Result<void> open_face(Face& face, const std::string& path, int index) {
    Result<OpenFontFile> file = open_font_file(path);
    if (!file) return file.failure();
    FT_Face f = nullptr;
    if (face.stream.open_face(ft, std::move(file->fd), file->size, path, index, f) != 0)
      // TRANSLATORS: Why a font file cannot be used: FreeType does not read it or that face of it.
      return unusable(_("FreeType cannot read that face of it"));
    if (!f->charmap || !FT_IS_SCALABLE(f)) {
      FT_Done_Face(f);
      // TRANSLATORS: Why a font file cannot be used.
      return unusable(_("that face has no outlines or no character map"));
    }
    face.ft = f;
    return {};
  }

  // Whether FACE's file was cut since it was opened, which is said once, the first time a glyph
  // does not load because of it; its glyphs then come from the next faces.
  bool cut(Face& face, const Source& src) {
    uintmax_t now = 0;
    if (face.cut || !face.stream.cut(now)) return face.cut;
    face.cut = true;
    // TRANSLATORS: The font file's path, the face number in it, and the file's size now in bytes.
    error_line(formatted(_("font %s (face %d) was cut to %ju bytes during the run; its "
                           "glyphs come from the fallback fonts"),
                         escaped(src.path).c_str(), src.index, now));
    return true;
  }

  Extents measure(FT_Face f, const FontLibrary& lib) {
    const double em = f->units_per_EM ? f->units_per_EM : 1000;
    const FT_Matrix m = matrix_of(lib);
    FT_BBox all{0, 0, 0, 0};
    bool any = false;
    for (char32_t c : kReference) {
      const FT_UInt index = FT_Get_Char_Index(f, c);
      if (!index || FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
          f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        continue;
      FT_Outline_Transform(&f->glyph->outline, &m);
      FT_BBox box;
      FT_Outline_Get_CBox(&f->glyph->outline, &box);
      if (box.xMin >= box.xMax || box.yMin >= box.yMax) continue;
      if (!any) all = box;
      all = {std::min(all.xMin, box.xMin), std::min(all.yMin, box.yMin),
             std::max(all.xMax, box.xMax), std::max(all.yMax, box.yMax)};
      any = true;
    }
    Extents e;
    if (any) {
      e = {all.xMin / em, all.xMax / em, all.yMin / em, all.yMax / em};
    } else if (f->ascender > f->descender) {
      // No hanzi: the face's own line metrics.
      e.bottom = f->descender / em * lib.yscale;
      e.top = f->ascender / em * lib.yscale;
    }
    return e;
  }

  Library& library(int slot) {
    Library& l = libraries[size_t(slot)];
    if (l.built) return l;
    l.built = true;
    const FontLibrary& lib = map.library(slot);
    auto add = [&l](const std::string& path, int index) {
      l.chain.emplace_back().path = path;
      l.chain.back().index = index;
    };
    add(lib.path, lib.face);
    for (const FontFile& f : map.fallbacks(lib.traditional))
      add(f.path, f.face);
    return l;
  }

  // SRC's face, opened and measured for LIB on first use; null when it cannot be opened or its
  // file was cut.
  Face* face(Source& src, const FontLibrary& lib) {
    if (!src.tried) {
      src.tried = true;
      src.face = open(src.path, src.index);
      if (src.face) src.ext = measure(src.face->ft, lib);
    }
    return src.face && !src.face->cut ? src.face : nullptr;
  }

  bool render(const Source& src, const FontLibrary& lib, FT_UInt index, CellKind kind, int w, int h,
              GlyphMask& out) {
    Face& face = *src.face;
    FT_Face f = face.ft;
    int em_w = w;
    if (kind == CellKind::half) {
      // A single byte fills its half cell: a half-width design at the full cell's em, a wider
      // glyph narrowed until its advance fits.
      FT_Fixed units = 0;
      FT_Get_Advance(f, index, FT_LOAD_NO_SCALE, &units);
      const double advance = units * lib.xscale / (f->units_per_EM ? f->units_per_EM : 1000);
      em_w = advance > 0 ? int(std::clamp(std::lround(w / advance), 1L, 2L * w)) : 2 * w;
    }
    if (face.size_w != em_w || face.size_h != h) {
      if (FT_Set_Pixel_Sizes(f, FT_UInt(em_w), FT_UInt(h)) != 0) return false;
      face.size_w = em_w;
      face.size_h = h;
    }
    // Hinting snaps thin strokes to a pixel, which rounding would take in to nothing.
    const FT_Int32 hinting = lib.round > 0 ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_BITMAP | hinting) != 0 ||
        f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      return false;
    FT_Outline& outline = f->glyph->outline;
    if (lib.embolden != 0) embolden_centred(outline, FT_Pos(std::lround(lib.embolden * h * 64)));
    // Rounding takes the outline in by the radius, then strokes its border back out with round
    // caps and joins: the strokes keep their width, their ends and corners lose their edges.
    GlyphPtr rounded;
    if (const FT_Fixed r = FT_Fixed(std::lround(lib.round * h * 64)); r > 0) {
      rounded = round_off(f->glyph, r);
      if (!rounded) return false;
    }
    FT_Outline& shape =
        rounded ? reinterpret_cast<FT_OutlineGlyph>(rounded.get())->outline : outline;
    if (transformed(lib)) {
      const FT_Matrix m = matrix_of(lib);
      FT_Outline_Transform(&shape, &m);
    }
    const Extents& e = src.ext;
    const int baseline = int(std::lround(h * (1 + e.top + e.bottom) / 2));
    int pen = 0;
    if (kind == CellKind::full) {
      pen = int(std::lround((w - (e.right - e.left) * w) / 2 - e.left * w));
    } else {
      const double advance = f->glyph->advance.x / 64.0 * lib.xscale;
      const double slant = lib.shear * h * (e.top + e.bottom) / 2;
      pen = int(std::lround((w - advance) / 2 - slant));
    }
    const FT_Bitmap* bitmap = nullptr;
    int bitmap_left = 0, bitmap_top = 0;
    if (rounded) {
      FT_Glyph g = rounded.release();
      const FT_Error error = FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_MONO, nullptr, 1);
      rounded.reset(g);
      if (error != 0) return false;
      const auto* b = reinterpret_cast<FT_BitmapGlyph>(g);
      bitmap = &b->bitmap;
      bitmap_left = b->left;
      bitmap_top = b->top;
    } else {
      if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_MONO) != 0) return false;
      bitmap = &f->glyph->bitmap;
      bitmap_left = f->glyph->bitmap_left;
      bitmap_top = f->glyph->bitmap_top;
    }
    const FT_Bitmap& bm = *bitmap;
    out.left = pen + bitmap_left;
    out.top = baseline - bitmap_top;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.ink.assign(size_t(out.width) * size_t(out.height), 0);
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return out.ink.empty();
    for (int y = 0; y < out.height; ++y) {
      const unsigned char* row = bm.pitch >= 0
                                     ? bm.buffer + ptrdiff_t(y) * bm.pitch
                                     : bm.buffer + ptrdiff_t(out.height - 1 - y) * -bm.pitch;
      uint8_t* dst = out.ink.data() + size_t(y) * size_t(out.width);
      for (int x = 0; x < out.width; ++x)
        dst[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return true;
  }

  // The outline in SLOT with its corners and stroke ends rounded to R (26.6 pixels), as a glyph
  // of its own.
  GlyphPtr round_off(FT_GlyphSlot slot, FT_Fixed r) {
    if (!stroker) {
      FT_Stroker s = nullptr;
      if (FT_Stroker_New(ft, &s) != 0) return nullptr;
      stroker.reset(s);
    }
    FT_Stroker_Set(stroker.get(), r, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    embolden_centred(slot->outline, -2 * r);
    FT_Glyph g = nullptr;
    if (FT_Get_Glyph(slot, &g) != 0) return nullptr;
    const FT_Error error = FT_Glyph_StrokeBorder(&g, stroker.get(), 0, 1);
    GlyphPtr glyph(g);
    if (error != 0) return nullptr;
    return glyph;
  }

  bool find(int slot, char32_t cp, CellKind kind, int w, int h, GlyphMask& out) {
    const FontLibrary& lib = map.library(slot);
    Library& l = library(slot);
    char32_t wanted[2] = {lib.traditional ? traditional_form(cp) : cp, cp};
    const int forms = wanted[0] == wanted[1] ? 1 : 2;
    for (int form = 0; form < forms; ++form) {
      for (size_t s = 0; s < l.chain.size(); ++s) {
        Source& src = l.chain[s];
        Face* f = face(src, lib);
        if (!f) continue;
        for (char32_t c : {wanted[form], look_alike(wanted[form])}) {
          if (!c) continue;
          const FT_UInt index = FT_Get_Char_Index(f->ft, c);
          if (!index) continue;
          ++renders;
          if (!render(src, lib, index, kind, w, h, out)) {
            if (cut(*f, src)) break;
            continue;
          }
          out.code_point = c;
          out.source = int(s);
          return true;
        }
      }
    }
    return false;
  }
};

ScalableFonts::ScalableFonts(const FontMap& map, const PrebuiltTable* prebuilt)
    : impl_(std::make_unique<Impl>(map, prebuilt)) {}
ScalableFonts::~ScalableFonts() = default;

uint64_t ScalableFonts::renders() const { return impl_->renders; }

const GlyphMask* ScalableFonts::glyph(int slot, char32_t cp, CellKind kind, int w, int h) {
  if (slot < 0 || slot >= impl_->map.slots() || cp > 0x10FFFF || w < 1 || h < 1 ||
      w > kMaxGlyphSide || h > kMaxGlyphSide)
    return nullptr;
  const uint64_t key = glyph_key(slot, cp, kind, w, h);
  auto& cache = impl_->cache;
  if (auto it = cache.find(key); it != cache.end())
    return it->second.present ? &it->second.mask : nullptr;
  if (impl_->cache_bytes > kCacheBytes) {
    cache.clear();
    impl_->cache_bytes = 0;
  }
  Impl::Entry entry;
  if (!impl_->from_prebuilt(slot, cp, kind, w, h, entry))
    entry.present = impl_->find(slot, cp, kind, w, h, entry.mask);
  impl_->cache_bytes += entry.mask.ink.size() + sizeof(Impl::Entry);
  Impl::Entry& stored = cache.emplace(key, std::move(entry)).first->second;
  return stored.present ? &stored.mask : nullptr;
}

void ScalableFonts::for_each_glyph(
    const std::function<void(int, char32_t, CellKind, int, int, const GlyphMask*)>& visit) const {
  for (const auto& [key, entry] : impl_->cache) {
    const GlyphKey k = split_glyph_key(key);
    visit(k.library, k.cp, k.kind, k.w, k.h, entry.present ? &entry.mask : nullptr);
  }
}

std::span<const char32_t> renderer_characters() {
  static const auto all = [] {
    std::vector<char32_t> out(std::begin(kReference), std::end(kReference));
    for (const auto& pair : kLookAlikes)
      out.push_back(pair[0]);
    return out;
  }();
  return all;
}

} // namespace vpc
