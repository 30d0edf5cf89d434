// The desktop's turn between polls: a few milliseconds cost nothing a person can see, and keep
// the waiting machine off the processor.
#include "../platform.h"

#include <chrono>
#include <thread>

namespace vpc::platform {

void yield() { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }

} // namespace vpc::platform
