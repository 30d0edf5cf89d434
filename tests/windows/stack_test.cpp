// The stack's limit on Windows: what is left shrinks as the calls nest, and a thread's is within
// the stack it was given.
#include "pc/platform.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// What is left DEPTH frames of at least 4 KiB further down.
__attribute__((noinline)) std::size_t left_below(int depth) {
  volatile char frame[4096];
  frame[0] = char(depth);
  const std::size_t left = depth == 0 ? vpc::platform::stack_left() : left_below(depth - 1);
  return left + frame[0] * 0;
}

TEST(WindowsStack, WhatIsLeftShrinksAsTheCallsNest) {
  const std::size_t top = vpc::platform::stack_left();
  ASSERT_NE(top, SIZE_MAX);
  const std::size_t deeper = left_below(16);
  EXPECT_LT(deeper, top);
  EXPECT_GE(top - deeper, std::size_t(16 * 4096));
}

DWORD WINAPI measure(void* out) {
  *static_cast<std::size_t*>(out) = vpc::platform::stack_left();
  return 0;
}

TEST(WindowsStack, AThreadsIsWithinTheStackItWasGiven) {
  constexpr std::size_t kReserve = 4 * 1024 * 1024;
  std::size_t left = 0;
  HANDLE thread =
      CreateThread(nullptr, kReserve, &measure, &left, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_LE(left, kReserve);
  EXPECT_GT(left, kReserve - 256 * 1024);
}

} // namespace
