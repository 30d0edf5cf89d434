// The stack's limit on a POSIX host: the main thread's stack may grow down from the top of its
// mapping as far as RLIMIT_STACK allows; any other thread's is the block its attributes name.
#include "platform.h"

#include <cstdint>
#include <cstring>
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vpc::platform {
namespace {

// The lowest address the calling thread's stack may reach, or 0 when there is no limit to tell.
std::uintptr_t stack_floor() {
  if (gettid() == getpid()) {
    // The kernel puts the executable's name (AT_EXECFN) last at the top of the main thread's stack,
    // a pointer's width below the end of its mapping: the bound pthread_getattr_np finds in
    // /proc/self/maps, without reading the file (a tenth of a millisecond at every start).
    const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    rlimit limit{};
    if (!name || getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t end =
        reinterpret_cast<std::uintptr_t>(name) + std::strlen(name) + 1 + sizeof(void*);
    const std::uintptr_t top = (end + page - 1) & ~(page - 1);
    return top > limit.rlim_cur ? top - limit.rlim_cur : 0;
  }
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* low = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
  pthread_attr_destroy(&attributes);
  return known ? reinterpret_cast<std::uintptr_t>(low) : 0;
}

} // namespace

std::size_t stack_left() {
  thread_local const std::uintptr_t floor = stack_floor();
  // The frame's own address, which AddressSanitizer does not move to a heap of its own as it may
  // a local variable's.
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (floor == 0) return SIZE_MAX;
  return here > floor ? here - floor : 0;
}

} // namespace vpc::platform
