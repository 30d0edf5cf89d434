// The key script's outputs: snap:PATH and text:PATH, the word in any case, each an item of its own
// in its place among the keys, the path as written (a star in it repeats nothing); the word alone
// is refused.
#include "pc/settings/keyscript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vpc {
namespace {

std::string refusal(const std::string& script) {
  try {
    parse_key_script(script);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(KeyScriptOutputs, SnapshotsAndScreenTextsStandInTheirPlacesAmongTheKeys) {
  KeyStroke down, esc;
  ASSERT_TRUE(key_by_name("Down", down));
  ASSERT_TRUE(key_by_name("Esc", esc));
  const std::vector<ScriptItem> want = {
      {down, {}, {}},       {{}, {}, "screen.txt"}, {{}, "shot.png", {}}, {down, {}, {}},
      {{}, {}, "/tmp/T:x"}, {{}, "S.PNG", {}},      {{}, {}, "x*3"},      {esc, {}, {}},
  };
  EXPECT_EQ(parse_key_script(
                "Down text:screen.txt snap:shot.png Down TEXT:/tmp/T:x Snap:S.PNG text:x*3 Esc"),
            want);
}

TEST(KeyScriptOutputs, TheWordAloneIsRefusedAndAWordThatOnlyStartsSoIsAKeyName) {
  EXPECT_EQ(refusal("Esc text:"), "'text:' needs a path");
  EXPECT_EQ(refusal("SNAP: Esc"), "'snap:' needs a path");
  EXPECT_EQ(refusal("textual").rfind("unknown key 'textual'", 0), 0u);
  EXPECT_EQ(refusal("text").rfind("unknown key 'text'", 0), 0u);
}

} // namespace
} // namespace vpc
