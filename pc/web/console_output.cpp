// A page's standard output: the runtime's, which reads UTF-8.
#include "devices/console.h"
#include "platform.h"

namespace vpc::platform {

OutputEncoding start_console_output(int) { return OutputEncoding::utf8; }

} // namespace vpc::platform
