// Preloaded into the native typovarn by the font tests: logs every character lookup the machine
// makes in a FreeType face, one "FILE<TAB>FACE<TAB>CODE<TAB>FOUND" a line, to $FT_LOOKUPS_LOG.
// Faces opened from memory (the text cells' bitmap font) are logged as "memory".
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

constexpr int kFaces = 256;
struct {
  FT_Face face;
  char file[512];
  long index;
} faces[kFaces];
int nfaces;

void remember(FT_Face face, const char* file, long index) {
  if (!face || nfaces == kFaces) return;
  faces[nfaces].face = face;
  snprintf(faces[nfaces].file, sizeof faces[nfaces].file, "%s", file);
  faces[nfaces].index = index;
  ++nfaces;
}

// The library's own function of that name.
template <typename F> F* real(const char* name) {
  return reinterpret_cast<F*>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The machine opens its scalable faces through a stream that carries the file's name.
extern "C" FT_Error FT_Open_Face(FT_Library library, const FT_Open_Args* args, FT_Long index,
                                 FT_Face* face) {
  static auto* next =
      real<FT_Error(FT_Library, const FT_Open_Args*, FT_Long, FT_Face*)>("FT_Open_Face");
  const FT_Error error = next(library, args, index, face);
  if (!error && face) {
    const char* file = "memory";
    if (args->flags & FT_OPEN_PATHNAME)
      file = args->pathname;
    else if (args->flags & FT_OPEN_STREAM && args->stream->pathname.pointer)
      file = static_cast<const char*>(args->stream->pathname.pointer);
    remember(*face, file, index);
  }
  return error;
}

extern "C" FT_Error FT_New_Memory_Face(FT_Library library, const FT_Byte* base, FT_Long size,
                                       FT_Long index, FT_Face* face) {
  static auto* next =
      real<FT_Error(FT_Library, const FT_Byte*, FT_Long, FT_Long, FT_Face*)>("FT_New_Memory_Face");
  const FT_Error error = next(library, base, size, index, face);
  if (!error) remember(*face, "memory", index);
  return error;
}

extern "C" FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong code) {
  static auto* next = real<FT_UInt(FT_Face, FT_ULong)>("FT_Get_Char_Index");
  const FT_UInt glyph = next(face, code);
  static FILE* log;
  if (!log) {
    const char* path = getenv("FT_LOOKUPS_LOG");
    if (!path || !(log = fopen(path, "a"))) return glyph;
  }
  for (int i = nfaces - 1; i >= 0; --i)
    if (faces[i].face == face) {
      fprintf(log, "%s\t%ld\t%lu\t%d\n", faces[i].file, faces[i].index, code, glyph != 0);
      fflush(log);
      break;
    }
  return glyph;
}
