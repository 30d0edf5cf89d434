// LANGUAGE as the user's environment had it. start_translations (posix/translation.cpp) may set
// it so that glibc's lines speak the machine's language; the processes the machine starts
// (posix/processes.cpp) get the user's own back.
#pragma once

#include <optional>
#include <string>

namespace vpc::platform {

struct UsersLanguage {
  bool changed = false;             // start_translations set LANGUAGE
  std::optional<std::string> value; // the user's own value, where there was one
};
const UsersLanguage& users_language();

} // namespace vpc::platform
