// Natively the run ends by unwinding to the machine's caller: the program's calls stop where
// they are, and in-process tests can power on the next machine.
#include "../machine.h"
#include "../platform.h"

namespace vpc::platform {

void end_run(int status) { throw PowerOff{status}; }

} // namespace vpc::platform
