// The key-script parser's caps: on the keys one NAME*N repeats, and on the number of keys a script
// may expand to.
#include "pc/settings/keyscript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string repeated(const std::string& token, int times) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += token + " ";
  return s;
}

// N runs to 100,000, as the refusal says: one more is refused, whatever else the script holds.
TEST(KeyScriptLimit, RepeatsAKeyAtMostAHundredThousandTimes) {
  std::vector<vpc::ScriptItem> items;
  ASSERT_NO_THROW(items = vpc::parse_key_script("Down*100000"));
  EXPECT_EQ(items.size(), 100000u);
  for (const std::string over : {"Down*100001", "Down*1000000"}) {
    try {
      vpc::parse_key_script("Esc " + over);
      ADD_FAILURE() << over << " was taken";
    } catch (const vpc::ScriptError& e) {
      EXPECT_EQ(e.what(),
                "bad repeat count in '" + over + "' (use NAME*N with N from 1 to 100000)");
    }
  }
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
