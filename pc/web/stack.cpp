// The page's stack: the data stack in the module's memory. Calls that keep nothing in memory (the
// About box opened from itself) leave it as it was; the browser's own stack and Asyncify's buffer
// bound those, and the page cannot ask either (doc/benchmarks.md).
#include "platform.h"

#include <emscripten/stack.h>

namespace vpc::platform {

std::size_t stack_left() { return emscripten_stack_get_free(); }

} // namespace vpc::platform
