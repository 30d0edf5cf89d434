// Font map files from any bytes: every line either parses or is refused with a SettingsError.
#include "pc/glyphs/fontmap_file.h"
#include "pc/settings.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    vpc::parse_font_map(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.map",
                        "/usr/share/fonts");
  } catch (const vpc::SettingsError&) {
  }
  return 0;
}
