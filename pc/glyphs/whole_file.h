// The font readers' files, through stdio: C++ streams would bring their locales into the page's
// code, which is downloaded and compiled at every visit. A file is read whole into memory,
// inflated on the way when it is gzip-compressed (the X11 bitmap fonts ship as .pcf.gz). Inflating
// in one pass is far cheaper than letting a font reader seek about in a compressed stream, which
// restarts decompression on every backward seek.
#pragma once

#include "glyphs/font_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vpc {

// A file open for reading, closed with its owner.
using ReadFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
// The font file PATH open for reading (font_file.h); the failure when it cannot be opened or is
// not a regular file.
Result<ReadFile> open_for_reading(const std::string& path);

// The bytes of IN from where it stands, inflated if they start with the gzip magic (every member,
// when there are several). The failure when it cannot be read (read) or its data is damaged
// (decode, with zlib's reason).
Result<std::vector<uint8_t>> read_whole_file(std::FILE* in);

} // namespace vpc
