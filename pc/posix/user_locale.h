// The user's locale as the environment names it, asked for without setting it (the machine's own
// stays C but for LC_MESSAGES), and LANGUAGE as the user gave it. start_translations
// (posix/translation.cpp) may set LANGUAGE so that glibc's lines speak the machine's language; the
// processes the machine starts (posix/processes.cpp) get the user's own back.
#pragma once

#include <optional>
#include <string>

namespace vpc::platform {

// The codeset of the user's LC_CTYPE ("UTF-8", "GB18030", "ANSI_X3.4-1968"...), or "" when the
// system lacks that locale.
std::string users_codeset();

struct UsersLanguage {
  bool changed = false;             // start_translations set LANGUAGE
  std::optional<std::string> value; // the user's own value, where there was one
};
const UsersLanguage& users_language();

} // namespace vpc::platform
