// GB2312 in its EUC form: a character is two bytes 0xA1-0xFE (row, cell), decoded to Unicode
// through a table made at build time from iconv.
#pragma once

#include "glyphs/gb2312_grid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vpc {

// The code point of the pair LEAD, TRAIL; 0 when the pair is not a GB2312 character.
char32_t gb2312_to_unicode(uint8_t lead, uint8_t trail);

// Appends the UTF-8 of the GB2312 text IN to OUT, as glibc's iconv decodes it: ASCII as it is, a
// byte that starts no character or a pair that is none as U+FFFD, after which decoding goes on
// at the next byte. Returns how many bytes were used: all but a lead byte left at the end.
size_t gb2312_to_utf8(std::string_view in, std::string& out);

// Appends the GB2312 text IN to OUT as it is where it is GB2312 (ASCII, whole characters), and '?'
// for each byte that starts no character or pair that is none, so that a reader of GBK or
// GB18030 never takes a stray byte together with what follows it. Returns what gb2312_to_utf8
// does.
size_t gb2312_checked(std::string_view in, std::string& out);

// Appends the UTF-8 of the code point CP to OUT.
void append_utf8(char32_t cp, std::string& out);

} // namespace vpc
