#include "prebuilt_glyphs.h"

#include <algorithm>
#include <cstdio>

namespace vpc {
namespace {

// Exact, so that a changed transform never matches.
std::string exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", double(v));
  return buf;
}

} // namespace

std::string library_signature(const FontLibrary& lib, std::span<const FontFile> fallbacks) {
  std::string s = lib.path + "#" + std::to_string(lib.face) + " embolden " + exact(lib.embolden) +
                  " scale " + exact(lib.xscale) + " " + exact(lib.yscale) + " shear " +
                  exact(lib.shear) + " round " + exact(lib.round) +
                  (lib.traditional ? " traditional" : "");
  for (const FontFile& f : fallbacks)
    s += "; " + f.path + "#" + std::to_string(f.face);
  return s;
}

uint64_t glyph_key(int library, char32_t cp, CellKind kind, int w, int h) {
  return uint64_t(library) << 42 | uint64_t(kind == CellKind::half) << 41 | uint64_t(cp) << 20 |
         uint64_t(w) << 10 | uint64_t(h);
}

GlyphKey split_glyph_key(uint64_t key) {
  return {int(key >> 42), char32_t(key >> 20 & 0x1FFFFF),
          key >> 41 & 1 ? CellKind::half : CellKind::full, int(key >> 10 & 1023), int(key & 1023)};
}

int prebuilt_library(const PrebuiltTable& table, std::string_view signature) {
  for (size_t i = 0; i < table.libraries.size(); ++i) {
    const PrebuiltLibrary& lib = table.libraries[i];
    if (lib.signature != signature) continue;
    for (const BuiltFile& f : lib.files)
      if (!still_as_built(f, f.path)) return -1;
    return int(i);
  }
  return -1;
}

bool prebuilt_glyph(const PrebuiltTable& table, int library, char32_t cp, CellKind kind, int w,
                    int h, bool& present, GlyphMask& out) {
  const uint64_t key = glyph_key(library, cp, kind, w, h);
  const auto it = std::lower_bound(table.glyphs.begin(), table.glyphs.end(), key,
                                   [](const PrebuiltGlyph& g, uint64_t k) { return g.key < k; });
  if (it == table.glyphs.end() || it->key != key) return false;
  present = it->present;
  if (!present) return true;
  out.left = it->left;
  out.top = it->top;
  out.width = it->width;
  out.height = it->height;
  out.code_point = it->code_point;
  out.source = it->source;
  const size_t n = size_t(out.width) * size_t(out.height);
  if (it->ink + n > table.ink.size() * 8) return false;
  out.ink.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t bit = it->ink + i;
    out.ink[i] = uint8_t(table.ink[bit / 8] >> (7 - bit % 8) & 1);
  }
  return true;
}

} // namespace vpc
