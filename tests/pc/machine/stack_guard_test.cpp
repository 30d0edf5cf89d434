// The stack's limit as the platform tells it, and the machine's guard at a key read: a program
// that nests without end, reading a key at every level, is stopped with one line and the failed
// status while its stack still has room, on the main thread and on a thread of its own.
#include "pc/machine/machine.h"
#include "pc/platform.h"
#include "support/headless_run.h"
#include "support/scratch_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {

// FN on the main thread, or on a thread of STACK bytes.
void on_stack(size_t stack, const std::function<void()>& fn) {
  if (stack == 0) return fn();
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stack), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* f) -> void* {
                  (*static_cast<const std::function<void()>*>(f))();
                  return nullptr;
                },
                const_cast<void*>(static_cast<const void*>(&fn))),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// The lowest address of the calling thread's stack, as the C library finds it (on the main
// thread, from /proc/self/maps and RLIMIT_STACK).
uintptr_t c_library_floor() {
  pthread_attr_t attributes;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  pthread_attr_getstack(&attributes, &low, &size);
  pthread_attr_destroy(&attributes);
  return reinterpret_cast<uintptr_t>(low);
}

TEST(StackLeft, IsWhatTheCLibrarySaysIsLeftOnTheMainThreadAndOnAThreadOfItsOwn) {
  for (const size_t stack : {size_t(0), size_t(1) << 20}) {
    SCOPED_TRACE(stack ? "a thread of 1 MiB" : "the main thread");
    on_stack(stack, [] {
      const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
      const uintptr_t floor = c_library_floor();
      ASSERT_NE(floor, 0u);
      // Asked one call deeper than here: a frame's width apart at most.
      EXPECT_NEAR(double(vpc::platform::stack_left()), double(here - floor), 512);
    });
  }
}

// A key at every level, and the level's frame still in use after it: no tail call, no loop.
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int nest() {
  volatile char frame[64] = {};
  frame[0] = char(vpc::dos_direct_input());
  return nest() + frame[0];
}

int nesting_program() {
  vpc::current_machine()->feed = [](vpc::Keyboard& keys) {
    keys.push({'a', 0x1E});
    return true;
  };
  return nest();
}

TEST(StackGuard, AProgramNestingWithoutEndIsStoppedAtAKeyReadWithOneLine) {
  for (const size_t stack : {size_t(0), size_t(1) << 20}) {
    SCOPED_TRACE(stack ? "a thread of 1 MiB" : "the main thread");
    on_stack(stack, [] {
      ScratchDir d;
      const HeadlessRun r = run_headless(nesting_program, d.path);
      EXPECT_EQ(r.err, "the program's stack ran out; the run was stopped where it was\n");
      EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
    });
  }
}

} // namespace
