// The special-display program: draws display sequences at pixel positions, in a given size, font
// library and colours, with scalable Chinese fonts; what it draws is told to the screen's text,
// when one is kept.
#pragma once

#include "glyphs/font_root.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vpc {
class FontMap;
struct PrebuiltTable;
class ScalableFonts;
class Vga;
class ScreenText;
} // namespace vpc

namespace vpc::qj {

class SpecialDisplay {
public:
  // FONTMAP: a font map file that overrides the built-in font libraries, whose fonts are under
  // FONT_ROOT. PREBUILT: glyphs rendered ahead of time (prebuilt_glyphs.h), taken where they
  // stand for a library; none: every glyph is rendered. Throws SettingsError when the file cannot
  // be read or a line is malformed.
  SpecialDisplay(Vga& vga, const std::optional<std::string>& fontmap,
                 const std::string& font_root = builtin_font_root(),
                 const PrebuiltTable* prebuilt = nullptr);
  ~SpecialDisplay();
  SpecialDisplay(const SpecialDisplay&) = delete;
  SpecialDisplay& operator=(const SpecialDisplay&) = delete;

  // SEQUENCE: the bytes after 0x0E, "[{@" ... "}]". A malformed sequence draws nothing.
  void draw(std::string_view sequence);
  // Where what is drawn is told; null: nowhere.
  void record_text_in(ScreenText* text);

  // Its glyphs (the start-up screen's are prebuilt) and the font libraries they come from.
  ScalableFonts& fonts();
  const FontMap& fontmap() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace vpc::qj
