// Callbacks the machine hands to a C library (stdio's cookie streams). Nothing thrown may cross
// the library's frames: unwinding through them needs a library loaded at that moment, which fails
// when memory has run out. A callback does its work through shielded(): what the work throws is
// held and the callback fails as the C library expects; the machine throws it again from its own
// code (rethrow_held) when the program next calls in, so the run ends as it would have.
#pragma once

namespace vpc {

namespace held_exception {
// Whether one is held: read at every call the program makes, so without a call.
inline bool held = false;
[[noreturn]] void rethrow();
} // namespace held_exception

// Whether a callback holds an exception; callbacks do nothing more while one is held.
inline bool exception_held() { return held_exception::held; }
// Keeps the exception being handled (called inside a catch).
void hold_exception() noexcept;
// Throws the held exception, if any, and forgets it.
inline void rethrow_held() {
  if (held_exception::held) held_exception::rethrow();
}
// Forgets a held exception: a machine powered on starts with none.
void forget_held();

// WORK's result, or FAILED when it throws or an exception is already held.
template <typename Result, typename Work>
Result shielded(Result failed, const Work& work) noexcept {
  if (exception_held()) return failed;
  try {
    return work();
  } catch (...) {
    hold_exception();
    return failed;
  }
}

} // namespace vpc
