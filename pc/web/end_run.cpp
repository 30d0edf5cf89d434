// A page's run ends its runtime: the page reads the status and starts a fresh instance for the
// next run, as a new process would be started.
#include "platform.h"

#include <emscripten.h>

namespace vpc::platform {

void end_run(int status) {
  emscripten_force_exit(status);
  __builtin_unreachable();
}

} // namespace vpc::platform
