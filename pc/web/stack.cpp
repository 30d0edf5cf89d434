// The page's stack. The program's nested calls (the About box opened from itself) keep nothing in
// the data stack in the module's memory: their frames are on the browser's own stack, with the
// page's script under a key read on top of them, and Asyncify copies them into its buffer at
// every wait (ASYNCIFY_STACK_SIZE, cmake/web.cmake, sized to hold seven times what Chromium's stack
// lets them nest). That stack is measured by a probe: a small script function called within
// itself kProbeCalls deep, about 225-290 KiB of Chromium's 984 KiB (doc/benchmarks.md), as much
// as the room the machine keeps below a key read. Where it does not fit, no room is left.
#include "platform.h"

#include <emscripten.h>
#include <emscripten/stack.h>

namespace vpc::platform {
namespace {

constexpr int kProbeCalls = 4096;

// clang-format off
EM_JS(int, browser_stack_holds, (int calls), {
  function down(n) { return n > 0 ? 1 + down(n - 1) : 0; }
  try {
    return down(calls) === calls ? 1 : 0;
  } catch (e) {
    return 0; // RangeError: the browser's stack is nearly full
  }
});
// clang-format on

} // namespace

std::size_t stack_left() {
  return browser_stack_holds(kProbeCalls) ? emscripten_stack_get_free() : 0;
}

} // namespace vpc::platform
