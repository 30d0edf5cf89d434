// The stack's limit on Windows: the lowest address of the calling thread's stack reservation, as
// the system tells it; the guard page that grows the stack moves down within it.
#include "platform.h"

#include <cstdint>
#include <windows.h>

namespace vpc::platform {

std::size_t stack_left() {
  thread_local const std::uintptr_t floor = [] {
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return std::uintptr_t(low);
  }();
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (floor == 0) return SIZE_MAX;
  return here > floor ? here - floor : 0;
}

} // namespace vpc::platform
