// Glyph masks rendered ahead of time, at build time, from the build machine's fonts: those that
// the program's start-up screen draws (tools/gen_start_glyphs.cpp, start_glyphs.h), so that a start
// opens, measures and renders no scalable font. A library's masks stand for it only while it is the
// same library (font, face, transforms, fallback faces) and each of its files is as the build found
// it (built_file.h); any other glyph is rendered as usual.
#pragma once

#include "glyphs/built_file.h"
#include "glyphs/fontmap.h"
#include "glyphs/scalable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vpc {

struct PrebuiltLibrary {
  std::string_view signature;       // library_signature()
  std::span<const BuiltFile> files; // its own font, then the fallbacks, as the build found them
};

struct PrebuiltGlyph {
  uint64_t key; // glyph_key() with the table's library
  bool present; // false: no face of the library has it
  int16_t left, top;
  uint16_t width, height;
  char32_t code_point;
  uint8_t source;
  uint32_t ink; // the mask's first bit in the table's ink (a multiple of 8), then row by row
};

struct PrebuiltTable {
  std::span<const PrebuiltLibrary> libraries;
  std::span<const PrebuiltGlyph> glyphs; // sorted by key
  std::span<const uint8_t> ink;          // bits, the first in bit 7 of byte 0
};

// What a library's glyphs depend on: its font and face, its transforms, its fallback faces.
std::string library_signature(const FontLibrary& lib, std::span<const FontFile> fallbacks);

// The widest and tallest cell a glyph's key has room for.
constexpr int kGlyphSideBits = 10;
constexpr int kMaxGlyphSide = (1 << kGlyphSideBits) - 1;

// A glyph's place among LIBRARY's: cell kind, code point and size (each 1 to kMaxGlyphSide), and
// back.
uint64_t glyph_key(int library, char32_t cp, CellKind kind, int w, int h);
struct GlyphKey {
  int library;
  char32_t cp;
  CellKind kind;
  int w, h;
};
GlyphKey split_glyph_key(uint64_t key);

// The library of TABLE with SIGNATURE, when all its files are as built; -1 otherwise.
int prebuilt_library(const PrebuiltTable& table, std::string_view signature);

// LIBRARY's glyph from TABLE: true, with PRESENT and (when present) OUT, when the table has it.
bool prebuilt_glyph(const PrebuiltTable& table, int library, char32_t cp, CellKind kind, int w,
                    int h, bool& present, GlyphMask& out);

} // namespace vpc
