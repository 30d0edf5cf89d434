// The font readers' files, through stdio: C++ streams would bring their locales into the page's
// code, which is downloaded and compiled at every visit. A file is read whole into memory,
// inflated on the way when it is gzip-compressed (the X11 bitmap fonts ship as .pcf.gz). Inflating
// in one pass is far cheaper than letting a font reader seek about in a compressed stream, which
// restarts decompression on every backward seek.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vpc {

// A file open for reading, closed with its owner; null when it cannot be opened (errno says why).
using ReadFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
ReadFile open_for_reading(const std::string& path);

// The bytes of PATH, inflated if they start with the gzip magic (every member, when there are
// several). False, with the reason in WHY, when the file cannot be read or its data is damaged.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& out, std::string& why);

} // namespace vpc
