// Which characters FreeType itself looks up in a face while it loads glyphs the way the machine
// does (monochrome outlines): the auto-hinter measures a face by characters of its own (blue
// zones, standard widths, script coverage), and a cut face must keep those for its glyphs to be
// hinted as before. Usage: hinter_chars FILE FACE < code points (decimal, one a line); prints
// the code points found during the loads, one a line.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

static bool loading;

// Calls from inside FreeType come here too, as the library's symbols can be interposed.
extern "C" FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong code) {
  static FT_UInt (*real)(FT_Face, FT_ULong);
  if (!real)
    real = reinterpret_cast<FT_UInt (*)(FT_Face, FT_ULong)>(dlsym(RTLD_NEXT, "FT_Get_Char_Index"));
  const FT_UInt glyph = real(face, code);
  if (loading && glyph) printf("%lu\n", code);
  return glyph;
}

int main(int argc, char** argv) {
  FT_Library library;
  FT_Face face;
  if (argc != 3 || FT_Init_FreeType(&library) ||
      FT_New_Face(library, argv[1], atol(argv[2]), &face)) {
    fprintf(stderr, "usage: hinter_chars FILE FACE (a face FreeType opens)\n");
    return 2;
  }
  unsigned long code;
  while (scanf("%lu", &code) == 1) {
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (!glyph) continue;
    // Sizes as the machine's cells have them: full and half cells.
    static const int sizes[][2] = {{64, 64}, {16, 16}, {24, 48}};
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
      FT_Set_Pixel_Sizes(face, sizes[i][0], sizes[i][1]);
      loading = true;
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
      loading = false;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
