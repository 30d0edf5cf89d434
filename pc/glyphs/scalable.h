// Scalable glyphs for the host's font libraries: FreeType renders a code point monochrome at the
// cell's size (pixels), the library's outline transforms applied, and places it in the cell by a
// vertical (and, for full cells, horizontal) offset measured per face from the extents of a few
// full-height hanzi, so that no font's glyphs ride too high or too low. A traditional library asks
// for the traditional form first. A glyph the library's font lacks comes from the fallback faces,
// with the library's transforms. Faces open on first use; rendered glyphs are kept, keyed by
// library, code point, cell kind and size, so drawing the same text again renders nothing.
#pragma once

#include "glyphs/fontmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace vpc {

enum class CellKind : uint8_t {
  full, // a GB2312 character: the em box is the cell, W x H
  half, // a single byte: a cell W wide (half a character's), the glyph scaled to fill it
};

struct GlyphMask {
  int left = 0, top = 0; // the mask's top-left in the cell, pixels; may lie outside the cell
  int width = 0, height = 0;
  std::vector<uint8_t> ink; // width * height, row by row; 1 where the glyph has ink
  char32_t code_point = 0;  // what was drawn: the traditional form, a look-alike, or the asked one
  int source = 0;           // 0: the library's own font; 1, 2 ...: the fallback faces in order
};

struct PrebuiltTable;

// Characters the renderer draws or measures with in every face, whatever the text: the hanzi a
// face's glyphs are centred by, and both sides of each look-alike pair.
std::span<const char32_t> renderer_characters();

class ScalableFonts {
public:
  // PREBUILT: masks rendered ahead of time (prebuilt_glyphs.h), taken instead of rendering where
  // they stand for the library.
  explicit ScalableFonts(const FontMap& map, const PrebuiltTable* prebuilt = nullptr);
  ~ScalableFonts();
  ScalableFonts(const ScalableFonts&) = delete;
  ScalableFonts& operator=(const ScalableFonts&) = delete;

  // The glyph of CP in the library at SLOT (FontMap::slot) for a cell of W x H pixels (1 to
  // kMaxGlyphSide each, prebuilt_glyphs.h). Null when no face has it. The pointer is valid until
  // the next call.
  const GlyphMask* glyph(int slot, char32_t cp, CellKind kind, int w, int h);

  // Glyphs rendered so far (not found in the cache nor among the prebuilt ones).
  uint64_t renders() const;

  // Every glyph asked for so far, as the cache holds it: MASK null where no face has it.
  void for_each_glyph(const std::function<void(int slot, char32_t cp, CellKind kind, int w, int h,
                                               const GlyphMask* mask)>& visit) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace vpc
