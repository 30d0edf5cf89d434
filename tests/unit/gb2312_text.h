// Test help: GB2312 bytes from UTF-8 text, as the program writes them (iconv, so the tables under
// test are not used to make their own input).
#pragma once

#include <iconv.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vpc::testing {

inline std::string gb(std::string_view utf8) {
  iconv_t cd = iconv_open("GB2312", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GB2312 in iconv");
  std::string in(utf8), out(utf8.size() * 2 + 4, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == size_t(-1)) throw std::runtime_error("not GB2312: " + std::string(utf8));
  out.resize(out.size() - ol);
  return out;
}

} // namespace vpc::testing
