// Prints every font face the machine can read glyphs from when its fonts lie under ROOT, one
// tab-separated record a line:
//   library NUMBER TRADITIONAL PATH FACE   a catalogue library (with and without optional fonts)
//   fallback TRADITIONAL PATH FACE         a face tried when a library's own font lacks a glyph
//   bitmap PATH / hex PATH                 the text cells' 16-dot and ASCII fonts
// The web build cuts exactly these files for the page. Usage: font_sources ROOT
#include "pc/glyphs/bitmap16.h"
#include "pc/glyphs/font_root.h"
#include "pc/glyphs/fontmap.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: font_sources ROOT\n";
    return 2;
  }
  const std::string root = argv[1];
  for (bool optional_fonts : {true, false}) {
    const auto catalogue = vpc::catalogue_under(root, optional_fonts);
    for (const vpc::CatalogueEntry& e : catalogue)
      std::cout << "library\t" << e.number << "\t" << e.library.traditional << "\t"
                << e.library.path << "\t" << e.library.face << "\n";
    const vpc::FontMap map(std::nullopt, catalogue, root);
    for (bool traditional : {false, true})
      for (const vpc::FontFile& f : map.fallbacks(traditional))
        std::cout << "fallback\t" << traditional << "\t" << f.path << "\t" << f.face << "\n";
  }
  using Sources = vpc::Bitmap16::Sources;
  std::cout << "bitmap\t" << vpc::font_path(root, Sources::kHanzi) << "\n";
  std::cout << "hex\t" << vpc::font_path(root, Sources::kAscii) << "\n";
}
