// No start-up glyphs: for a cross build given no table of its target's fonts
// (TYPOVARN_START_GLYPHS), and for the program that renders the table (tools/gen_start_glyphs.cpp),
// which must render every glyph.
#include "glyphs/prebuilt_glyphs.h"

namespace vpc {

const PrebuiltTable& start_glyphs() {
  static const PrebuiltTable none;
  return none;
}

} // namespace vpc
