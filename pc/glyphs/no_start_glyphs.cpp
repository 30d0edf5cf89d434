// No start-up glyphs: the start_glyphs library of a build that renders none, a cross build given
// no table of its target's fonts (TYPOVARN_START_GLYPHS).
#include "glyphs/prebuilt_glyphs.h"
#include "glyphs/start_glyphs.h"

namespace vpc {

const PrebuiltTable& start_glyphs() {
  static const PrebuiltTable none;
  return none;
}

} // namespace vpc
