// The host's font libraries. Each font number of the catalogue selects a font file (a face of a
// collection) with the outline transforms that give it its style, and says whether it shows
// traditional forms. Built in for Debian's fonts; a font map file overrides entries
// (fontmap_file.h). Numbers with no library use the default one, the library of number 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

struct FontLibrary {
  std::string path; // font file
  int face = 0;     // face index in a collection
  // Outline transforms, applied in this order after loading at the cell size.
  float embolden = 0; // growth of every stroke, a fraction of the cell height; negative thins
  float xscale = 1, yscale = 1;
  float shear = 0; // slant to the right: x += shear * y
  bool traditional = false;
  // Radius of rounded stroke ends and corners, a fraction of the cell height; applied after
  // embolden, before the scales and the shear.
  float round = 0;
  bool operator==(const FontLibrary&) const = default;
};

// A face to take a glyph from when a library's own font lacks it.
struct FontFile {
  std::string path;
  int face = 0;
};

struct CatalogueEntry {
  int number;
  std::string_view name; // UTF-8, as the host's font list shows it
  FontLibrary library;
  bool stand_in; // no Debian font has the style: transforms of another face stand in
};

// The built-in libraries, their fonts under the font ROOT (font_root.h; the build's default
// when not given): 仿宋简 takes FandolFang when texlive-lang-chinese is installed there, a
// stand-in otherwise (WITH_FANDOL chooses).
std::vector<CatalogueEntry> builtin_catalogue();
std::vector<CatalogueEntry> builtin_catalogue(bool with_fandol);
std::vector<CatalogueEntry> catalogue_under(std::string_view root);
std::vector<CatalogueEntry> catalogue_under(std::string_view root, bool with_fandol);

class FontMap {
public:
  static constexpr int kMaxNumber = 255;

  // The libraries of CATALOGUE, overridden by the font map file FILE when given, with the
  // fallback fonts under FONT_ROOT (the build's default when not given). Throws SettingsError
  // when the file cannot be read or a line is malformed.
  explicit FontMap(const std::optional<std::string>& file = std::nullopt,
                   std::vector<CatalogueEntry> catalogue = builtin_catalogue());
  FontMap(const std::optional<std::string>& file, std::vector<CatalogueEntry> catalogue,
          std::string_view font_root);

  // The slot of the library that font number NUMBER selects (any int; unknown: the default's).
  int slot(int number) const;
  int slots() const { return int(libraries_.size()); }
  const FontLibrary& library(int slot) const { return libraries_[size_t(slot)]; }
  // Faces tried, in order, for a glyph the library's font lacks.
  std::span<const FontFile> fallbacks(bool traditional) const;

private:
  void set(int number, FontLibrary library);

  std::vector<FontLibrary> libraries_;
  std::array<int16_t, kMaxNumber + 1> slot_of_;
  std::vector<FontFile> simplified_fallbacks_, traditional_fallbacks_;
};

} // namespace vpc
