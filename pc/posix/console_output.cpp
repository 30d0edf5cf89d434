// The console's standard output on a POSIX host: no line-end translation to turn off, and UTF-8
// for its reader.
#include "platform.h"

namespace vpc::platform {

ConsoleText start_console_output(int) { return ConsoleText::utf8; }

} // namespace vpc::platform
