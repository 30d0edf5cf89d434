// Prints every font face the machine can read glyphs from, one tab-separated record a line:
//   library NUMBER TRADITIONAL PATH FACE   a catalogue library (with and without optional fonts)
//   fallback TRADITIONAL PATH FACE         a face tried when a library's own font lacks a glyph
//   bitmap PATH / hex PATH                 the text cells' 16-dot and ASCII fonts
// The web build cuts exactly these files for the page.
#include "pc/glyphs/bitmap16.h"
#include "pc/glyphs/fontmap.h"

#include <iostream>

int main() {
  for (bool optional_fonts : {true, false}) {
    const auto catalogue = vpc::builtin_catalogue(optional_fonts);
    for (const vpc::CatalogueEntry& e : catalogue)
      std::cout << "library\t" << e.number << "\t" << e.library.traditional << "\t"
                << e.library.path << "\t" << e.library.face << "\n";
    const vpc::FontMap map(std::nullopt, catalogue);
    for (bool traditional : {false, true})
      for (const vpc::FontFile& f : map.fallbacks(traditional))
        std::cout << "fallback\t" << traditional << "\t" << f.path << "\t" << f.face << "\n";
  }
  const vpc::Bitmap16::Sources bitmaps;
  std::cout << "bitmap\t" << bitmaps.hanzi << "\n";
  std::cout << "hex\t" << bitmaps.ascii << "\n";
}
