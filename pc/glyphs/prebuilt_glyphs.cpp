#include "glyphs/prebuilt_glyphs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace vpc {
namespace {

// A byte of ink as eight pixels, its bit 7 first.
constexpr std::array<std::array<uint8_t, 8>, 256> kUnpacked = [] {
  std::array<std::array<uint8_t, 8>, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      t[size_t(b)][size_t(i)] = uint8_t(b >> (7 - i) & 1);
  return t;
}();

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

// From the top: the library, the cell kind (a bit), the code point (21 bits), width, height.
constexpr int kHeightAt = 0, kWidthAt = kGlyphSideBits, kCodeAt = 2 * kGlyphSideBits,
              kKindAt = kCodeAt + 21, kLibraryAt = kKindAt + 1;

uint64_t glyph_key(int library, char32_t cp, CellKind kind, int w, int h) {
  return uint64_t(library) << kLibraryAt | uint64_t(kind == CellKind::half) << kKindAt |
         uint64_t(cp) << kCodeAt | uint64_t(w) << kWidthAt | uint64_t(h) << kHeightAt;
}

GlyphKey split_glyph_key(uint64_t key) {
  return {int(key >> kLibraryAt), char32_t(key >> kCodeAt & 0x1FFFFF),
          key >> kKindAt & 1 ? CellKind::half : CellKind::full,
          int(key >> kWidthAt & kMaxGlyphSide), int(key >> kHeightAt & kMaxGlyphSide)};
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
  if (it->ink % 8 != 0 || it->ink + n > table.ink.size() * 8) return false;
  out.ink.resize(n);
  const uint8_t* bits = table.ink.data() + it->ink / 8;
  size_t i = 0;
  for (; i + 8 <= n; i += 8, ++bits)
    std::memcpy(out.ink.data() + i, kUnpacked[*bits].data(), 8);
  if (i < n) std::memcpy(out.ink.data() + i, kUnpacked[*bits].data(), n - i);
  return true;
}

} // namespace vpc
