// Font map files from any bytes: the syntax step either returns lines within the documented ranges
// or refuses with a SettingsError. The font files are a separate step, left out here, so every
// option of a line is reached whether or not its path names a file.
#include "pc/glyphs/fontmap_file.h"
#include "pc/settings/settings_error.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vpc::FontMapLine> lines;
  try {
    lines = vpc::parse_font_map(std::string_view(reinterpret_cast<const char*>(data), size),
                                "fuzz.map", "/usr/share/fonts");
  } catch (const vpc::SettingsError&) {
    return 0;
  }
  std::set<int> numbers;
  int last = 0;
  for (const vpc::FontMapLine& l : lines) {
    const vpc::FontLibrary& f = l.library;
    if (l.number < 0 || l.number > vpc::FontMap::kMaxNumber || !numbers.insert(l.number).second ||
        l.line <= last || f.path.empty() || f.face < 0 || f.face > 65535 ||
        !(f.embolden >= -0.1f && f.embolden <= 0.1f) || !(f.xscale >= 0.25f && f.xscale <= 4) ||
        !(f.yscale >= 0.25f && f.yscale <= 4) || !(f.shear >= -1 && f.shear <= 1))
      std::abort();
    last = l.line;
  }
  return 0;
}
