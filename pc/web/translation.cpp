// In the page the machine's lines stay English here: the page has a message catalogue of its own.
#include "messages/translation.h"

namespace vpc::platform {

void start_translations(const char*) {}

const char* translate(const char* msgid) { return msgid; }

} // namespace vpc::platform
