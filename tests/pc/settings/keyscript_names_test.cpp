// The key-script parser's message for a name it does not know: the list of names it gives is the
// parser's own, so every one of them parses, and the usual keys are among them.
#include "pc/settings/keyscript.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

std::string refusal(const std::string& script) {
  try {
    vpc::parse_key_script(script);
  } catch (const vpc::ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(KeyScriptNames, UnknownKeyIsNamedWithTheListOfKnownNames) {
  for (const char* bad : {"Foo", "F13", "PageDown", "ab", "Ctrl-Foo"}) {
    SCOPED_TRACE(bad);
    const std::string message = refusal(std::string("Esc ") + bad + " Enter");
    EXPECT_EQ(message.rfind(std::string("unknown key '") + bad + "'", 0), 0u) << message;
    EXPECT_NE(message.find(vpc::key_names()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(KeyScriptNames, EveryListedNameParsesAndTheUsualKeysAreListed) {
  std::istringstream words(vpc::key_names());
  std::string word, listed = " ";
  while (words >> word) {
    listed += word + " ";
    if (word.back() == ',') word.pop_back();
    if (word == "..." || word == "each" || word == "with" || word == "or" || word == "before" ||
        word == "it" || word.back() == '-')
      continue;
    vpc::KeyStroke k;
    EXPECT_TRUE(vpc::key_by_name(word, k)) << word;
  }
  for (const char* name :
       {"up", "down", "pgup", "pgdn", "enter", "esc", "tab", "backspace", "f1", "space"})
    EXPECT_NE(listed.find(std::string(" ") + name + " "), std::string::npos) << name;
}

} // namespace
