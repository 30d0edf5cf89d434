// In the page the machine's lines stay English here: the page has a message catalogue of its own.
#include "platform.h"

#include <string>

namespace vpc::platform {

void start_translations(const char*) {}

const char* translate(const char* msgid) { return msgid; }

// A page's text is UTF-8 throughout.
std::string in_user_codeset(std::string_view utf8) { return std::string(utf8); }

} // namespace vpc::platform
