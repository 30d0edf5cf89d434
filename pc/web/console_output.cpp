// A page's standard output: the runtime's, which reads UTF-8.
#include "platform.h"

namespace vpc::platform {

ConsoleText start_console_output(int) { return ConsoleText::utf8; }

} // namespace vpc::platform
