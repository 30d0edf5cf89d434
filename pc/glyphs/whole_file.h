// A file read whole into memory, inflated on the way when it is gzip-compressed (the X11 bitmap
// fonts ship as .pcf.gz). Inflating in one pass is far cheaper than letting a font reader seek
// about in a compressed stream, which restarts decompression on every backward seek.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

// The bytes of PATH, inflated if they start with the gzip magic (every member, when there are
// several). False, with the reason in WHY, when the file cannot be read or its data is damaged.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& out, std::string& why);

} // namespace vpc
