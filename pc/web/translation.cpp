// In the page the machine's lines stay English here: the page has a message catalogue of its own.
#include "../translation.h"

namespace vpc {

void start_translations() {}

const char* _(const char* msgid) { return msgid; }

} // namespace vpc
