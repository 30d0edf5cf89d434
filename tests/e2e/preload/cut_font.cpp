// Preloaded into the built typovarn by an end-to-end test: once the first glyph of a face read
// from $CUT_FONT_FILE has been rendered, cuts that file to $CUT_FONT_SIZE bytes, so that the run
// goes on with a font file cut underneath it. FreeType names a face's file in its stream.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <ft2build.h>
#include <unistd.h>
#include FT_FREETYPE_H

extern "C" FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode mode) {
  static auto* next = reinterpret_cast<FT_Error (*)(FT_GlyphSlot, FT_Render_Mode)>(
      dlsym(RTLD_NEXT, "FT_Render_Glyph"));
  static bool cut = false;
  const FT_Error error = next(slot, mode);
  const char* file = std::getenv("CUT_FONT_FILE");
  const char* size = std::getenv("CUT_FONT_SIZE");
  const FT_Stream stream = slot->face->stream;
  if (!cut && !error && file && size && stream && stream->pathname.pointer &&
      std::strcmp(static_cast<const char*>(stream->pathname.pointer), file) == 0)
    cut = truncate(file, std::atol(size)) == 0;
  return error;
}
