// GB2312 in its EUC form: a character is two bytes 0xA1-0xFE (row, cell), decoded to Unicode
// through a table made at build time from iconv.
#pragma once

#include <cstdint>

namespace vpc {

constexpr bool is_gb2312_byte(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

// The code point of the pair LEAD, TRAIL; 0 when the pair is not a GB2312 character.
char32_t gb2312_to_unicode(uint8_t lead, uint8_t trail);

} // namespace vpc
