// A page's disk is its own memory, which nothing else opens: no other update to wait for.
#include "platform.h"

namespace vpc::platform {

Result<void> lock_bytes(int, uintmax_t, uintmax_t, std::chrono::milliseconds) { return {}; }

void unlock_bytes(int, uintmax_t, uintmax_t) {}

} // namespace vpc::platform
