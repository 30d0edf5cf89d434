#include "machine/shielded.h"

#include <exception>
#include <utility>

namespace vpc {
namespace {

// One for the process: a stream's callback may run when no machine is powered on (the C library
// flushes the streams left open at exit), and there is one machine at a time.
std::exception_ptr& kept() {
  static std::exception_ptr exception;
  return exception;
}

} // namespace

// Refers to the exception being handled: no copy, so nothing to allocate.
void hold_exception() noexcept {
  kept() = std::current_exception();
  held_exception::held = true;
}

void held_exception::rethrow() {
  held = false;
  std::rethrow_exception(std::exchange(kept(), nullptr));
}

void forget_held() {
  kept() = nullptr;
  held_exception::held = false;
}

} // namespace vpc
