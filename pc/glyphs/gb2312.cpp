#include "glyphs/gb2312.h"

#include "glyphs/gb2312_tables.h"

namespace vpc {

char32_t gb2312_to_unicode(uint8_t lead, uint8_t trail) {
  if (!is_gb2312_byte(lead) || !is_gb2312_byte(trail)) return 0;
  return tables::gb2312_unicode[gb2312_slot(lead, trail)];
}

void append_utf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

namespace {

// iconv's EUC-CN takes these as the start of a two-byte character, even the single-shift
// bytes 0x8E and 0x8F that GB2312 never completes.
constexpr bool starts_pair(uint8_t b) { return is_gb2312_byte(b) || b == 0x8E || b == 0x8F; }

// IN read as iconv reads EUC-CN: CHARACTER(bytes, code point) for ASCII and each whole character,
// BAD() for a byte that starts none or a pair that is none, decoding going on at the next byte.
// Returns how many bytes were used: all but a lead byte left at the end.
template <class Character, class Bad>
size_t decode(std::string_view in, Character character, Bad bad) {
  size_t i = 0;
  while (i < in.size()) {
    const auto b = uint8_t(in[i]);
    if (b < 0x80) {
      character(in.substr(i, 1), char32_t(b));
      ++i;
      continue;
    }
    if (!starts_pair(b)) {
      bad();
      ++i;
      continue;
    }
    if (i + 1 == in.size()) break; // wait for the trail byte
    const char32_t cp = gb2312_to_unicode(b, uint8_t(in[i + 1]));
    if (cp)
      character(in.substr(i, 2), cp);
    else
      bad();
    i += cp ? 2 : 1;
  }
  return i;
}

} // namespace

size_t gb2312_to_utf8(std::string_view in, std::string& out) {
  return decode(
      in, [&](std::string_view, char32_t cp) { append_utf8(cp, out); },
      [&] { append_utf8(0xFFFD, out); });
}

size_t gb2312_checked(std::string_view in, std::string& out) {
  return decode(
      in, [&](std::string_view bytes, char32_t) { out.append(bytes); }, [&] { out += '?'; });
}

} // namespace vpc
