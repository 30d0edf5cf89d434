#include "messages/quoted.h"

#include "messages/formatted.h"
#include "messages/translation.h"
#include "platform.h"

namespace vpc {
namespace {

// The length of the well-formed UTF-8 character at the start of S, or 0.
size_t utf8_length(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  size_t n;
  unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0; // overlong
    if (c == 0xED) hi = 0x9F; // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  return n;
}

void hex(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 15];
}

} // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const size_t n = utf8_length(text);
    if (n == 0) {
      hex(out, c);
      text.remove_prefix(1);
      continue;
    }
    if (n > 1) {
      // C1 controls (U+0080 to U+009F) steer some terminals as ESC does.
      if (c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
        hex(out, c);
        hex(out, static_cast<unsigned char>(text[1]));
      } else {
        out.append(text.substr(0, n));
      }
      text.remove_prefix(n);
      continue;
    }
    text.remove_prefix(1);
    switch (c) {
    // A separator of the host's paths is shown as it is (Windows' names hold no control
    // character for its escapes to be taken for).
    case '\\': out += platform::is_separator('\\') ? "\\" : "\\\\"; break;
    case '\a': out += "\\a"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\v': out += "\\v"; break;
    case '\f': out += "\\f"; break;
    case '\r': out += "\\r"; break;
    case 0x1B: out += "\\e"; break;
    default:
      if (c < 0x20 || c == 0x7F)
        hex(out, c);
      else
        out += char(c);
    }
  }
  return out;
}

std::string quote(std::string_view text) {
  std::string out(1, '\'');
  out.append(escaped(text)).push_back('\'');
  return out;
}

std::string escaped_list(std::span<const std::string> names) {
  std::string all;
  for (const std::string& n : names)
    // TRANSLATORS: A list of names, which stay as they are: "DATA.TXT, data.txt" ...
    all = all.empty() ? escaped(n) : formatted(_("%s, %s"), all.c_str(), escaped(n).c_str());
  return all;
}

} // namespace vpc
