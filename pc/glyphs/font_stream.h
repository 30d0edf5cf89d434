// A scalable font file as FreeType reads it: by positional reads on the file's descriptor, not
// through a memory map, so that a file cut during the run makes a read come up short (a glyph
// that does not load) instead of raising SIGBUS, and a file replaced is read as it was opened.
// FreeType asks for a glyph's metrics two bytes at a time: small reads come from the few blocks
// of the file read last, which takes a face's first glyphs below the time of a memory map.
#pragma once

#include "glyphs/font_file.h"

#include <array>
#include <cstdint>
#include <ft2build.h>
#include <string>
#include FT_FREETYPE_H

namespace vpc {

class FontStream {
public:
  FontStream() { reader_.stream.descriptor.value = -1; } // no file yet
  FontStream(const FontStream&) = delete;                // FreeType keeps its address
  FontStream& operator=(const FontStream&) = delete;

  // Opens face INDEX of the font file FD (SIZE bytes when it was opened, named PATH) into FACE,
  // read through this stream, which must outlive the face. FreeType closes FD through the stream
  // when the face is done, or before it returns an error.
  FT_Error open_face(FT_Library ft, FontDescriptor fd, uintmax_t size, const std::string& path,
                     int index, FT_Face& face);

  // Whether the file is shorter now than when it was opened; its size now in NOW.
  bool cut(uintmax_t& now) const;

private:
  struct Block {
    unsigned long start = 0, length = 0; // where in the file; LENGTH 0: empty
    unsigned used = 0;                   // when last read from
    std::array<unsigned char, 4096> bytes;
  };
  // What the callbacks get: FreeType's stream first, so that they find the blocks from it.
  struct Reader {
    FT_StreamRec stream{};
    std::array<Block, 4> blocks{};
    unsigned clock = 0;
  };

  // FreeType's callbacks, called from its C frames: they neither throw nor allocate.
  static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count) noexcept;
  static void close(FT_Stream stream) noexcept;

  Reader reader_;
  uintmax_t size_ = 0;
  std::string path_; // the stream's name, which tools that look into FreeType's faces read
};

} // namespace vpc
