// A page's turn between two polls: back to the browser's event loop until the user types a key
// or the page ends the run (or a while has passed), with the program's stack kept by Asyncify.
#include "platform.h"

#include <emscripten.h>

namespace vpc::platform {
namespace {

// clang-format off
EM_ASYNC_JS(void, page_wait, (int ms), {
  await Module.page.wait(ms);
});
// clang-format on

} // namespace

void yield() { page_wait(250); }

} // namespace vpc::platform
