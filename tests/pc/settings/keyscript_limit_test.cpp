// The key-script parser's cap on the number of keys a script may expand to.
#include "pc/settings/keyscript.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string repeated(const std::string& token, int times) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += token + " ";
  return s;
}

TEST(KeyScriptLimit, AcceptsExactlyAMillionKeys) {
  const auto items = vpc::parse_key_script(repeated("a*100000", 10));
  ASSERT_EQ(items.size(), 1000000u);
  EXPECT_EQ(items.back().key, (vpc::KeyStroke{'a', 0x1E}));
}

TEST(KeyScriptLimit, RefusesTheKeyBeyondAMillion) {
  EXPECT_THROW(vpc::parse_key_script(repeated("a*100000", 10) + "b"), vpc::ScriptError);
  EXPECT_THROW(vpc::parse_key_script(repeated("a*100000", 10) + "snap:x.png"), vpc::ScriptError);
}

TEST(KeyScriptLimit, RefusesManyLargeRepeatsBeforeExpandingThem) {
  // 10,000 tokens of 100,000 keys each would be a billion items if the cap did not stop it.
  EXPECT_THROW(vpc::parse_key_script(repeated("Down*100000", 10000)), vpc::ScriptError);
}

} // namespace
