// The machine's lines in the user's language on Windows, from the catalogue in locale\ beside the
// executable: LANGUAGE as gettext takes it, or with no variable set the user's UI language as
// Windows gives it; under C, English.
#include "pc/messages/translation.h"
#include "pc/platform.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

constexpr const char* kMsgid = "out of memory";
constexpr const char* kChinese = "\xE5\x86\x85\xE5\xAD\x98\xE4\xB8\x8D\xE8\xB6\xB3"; // 内存不足

void unset(const char* name) { _putenv_s(name, ""); }

void only(const char* name, const char* value) {
  for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    unset(v);
  if (name) _putenv_s(name, value);
}

TEST(WindowsTranslation, LanguageChoosesTheCatalogue) {
  only("LANGUAGE", "zh_CN");
  _putenv_s("LANG", "C.UTF-8"); // LANGUAGE counts only outside the C locale
  vpc::platform::start_translations("typovarn");
  EXPECT_STREQ(vpc::platform::translate(kMsgid), kChinese);
}

TEST(WindowsTranslation, UnderCEverythingIsEnglish) {
  only("LC_ALL", "C");
  _putenv_s("LANGUAGE", "zh_CN");
  vpc::platform::start_translations("typovarn");
  EXPECT_STREQ(vpc::platform::translate(kMsgid), kMsgid);
}

TEST(WindowsTranslation, WithoutVariablesTheUiLanguageChooses) {
  // Wine takes the UI language from the Unix locale it was started in (wine_run.sh); the run
  // under a Chinese one says so.
  const bool chinese_run = std::getenv("VPC_TEST_UI_CHINESE") != nullptr;
  only(nullptr, nullptr);
  const bool chinese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
  ASSERT_EQ(chinese, chinese_run) << "UI language " << std::hex << GetUserDefaultUILanguage();
  vpc::platform::start_translations("typovarn");
  EXPECT_STREQ(vpc::platform::translate(kMsgid), chinese ? kChinese : kMsgid);
}

} // namespace
