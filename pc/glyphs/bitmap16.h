// The host's 16-dot fonts for text cells: GB2312 characters at 16 x 16 from xfonts-base's
// gb16st.pcf.gz (read through FreeType's PCF driver, keyed by GL code), ASCII at 8 x 16 from
// Unifont's hex file. Without the GB2312 font its characters come from Unifont's hex file too.
// Each font loads on its first use; a font that cannot be read says so once on standard error,
// and a glyph no font has is missing.
#pragma once

#include "glyphs/font_root.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vpc {

class Bitmap16 {
public:
  using Hanzi = std::array<uint16_t, 16>; // rows, bit 15 is the leftmost pixel
  using Ascii = std::array<uint8_t, 16>;  // rows, bit 7 is the leftmost pixel

  // Where the fonts are read from; the machine uses the Debian packages' files.
  // The packages' files, under the build's font root unless made UNDER another (font_root.h).
  struct Sources {
    static constexpr std::string_view kHanzi = "fonts/X11/misc/gb16st.pcf.gz";
    static constexpr std::string_view kAscii =
        "unifont/unifont.hex"; // also the hanzi when HANZI is missing
    // The Debian packages they come from, as dist/font-packages lists them, for a line that says
    // what to install.
    static constexpr const char* kHanziPackage = "xfonts-base";
    static constexpr const char* kAsciiPackage = "unifont";
    std::string hanzi = font_path(builtin_font_root(), kHanzi);
    std::string ascii = font_path(builtin_font_root(), kAscii);
    static Sources under(std::string_view root);
  };

  Bitmap16();
  explicit Bitmap16(Sources sources);
  ~Bitmap16();
  Bitmap16(const Bitmap16&) = delete;
  Bitmap16& operator=(const Bitmap16&) = delete;

  // The glyph of the GB2312 pair LEAD, TRAIL (EUC bytes, 0xA1-0xFE); false when it has none.
  bool hanzi(uint8_t lead, uint8_t trail, Hanzi& out);
  // The glyph of an ASCII byte 0x20-0x7E; false when it has none.
  bool ascii(uint8_t byte, Ascii& out);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace vpc
