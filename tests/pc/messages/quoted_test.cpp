// Names quoted in messages: what could steer a terminal, or is not text, shown as escapes;
// everything else, Chinese included, as it is.
#include "pc/messages/quoted.h"

#include <gtest/gtest.h>

namespace {

TEST(Quoted, ShowsControlsAndBytesThatAreNotUtf8AsEscapes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"ZEL.COM", "'ZEL.COM'"},
      {"字库 folder", "'字库 folder'"},
      {"a\x1b]0;title\x07z", "'a\\e]0;title\\az'"},
      {"line\nbreak\ttab\rret\b\f\v", "'line\\nbreak\\ttab\\rret\\b\\f\\v'"},
      {std::string("nul\0x", 5), "'nul\\x00x'"},
      {"\x7f\x01\x1f", "'\\x7f\\x01\\x1f'"},
      {"back\\slash", "'back\\\\slash'"},
      // Not UTF-8: a lone byte, a cut character, an overlong form, a surrogate, past U+10FFFF.
      {"\xff", "'\\xff'"},
      {"\xe5\xad", "'\\xe5\\xad'"},
      {"\xc0\xaf", "'\\xc0\\xaf'"},
      {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
      {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
      // C1 controls, CSI among them, steer some terminals as ESC does.
      {"\xc2\x9b"
       "2J",
       "'\\xc2\\x9b2J'"},
      {"\xc2\xa0", "'\xc2\xa0'"},
      {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(vpc::quote(c.in), c.out);
    EXPECT_EQ(vpc::escaped(c.in), c.out.substr(1, c.out.size() - 2));
  }
}

} // namespace
