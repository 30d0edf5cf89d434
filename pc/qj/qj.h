// The special-display program: draws display sequences at pixel positions, in a given size, font
// library and colours, with scalable Chinese fonts.
#pragma once

#include "../vga.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vpc::qj {

class SpecialDisplay {
public:
  // FONTMAP: a font map file that overrides the built-in font libraries. Throws SettingsError
  // when it cannot be read or a line is malformed.
  SpecialDisplay(Vga& vga, const std::optional<std::string>& fontmap);
  ~SpecialDisplay();
  SpecialDisplay(const SpecialDisplay&) = delete;
  SpecialDisplay& operator=(const SpecialDisplay&) = delete;

  // SEQUENCE: the bytes after 0x0E, "[{@" ... "}]". A malformed sequence draws nothing.
  void draw(std::string_view sequence);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace vpc::qj
