// Byte-range locks on Windows: one open's hold keeps another open of the same file out of the
// same range, for the wait asked and no longer, and not out of another range; let go, the range
// is the other's.
#include "pc/platform.h"
#include "scratch.h"

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <io.h>

namespace {

using namespace std::chrono_literals;

TEST(WindowsFileLock, OneOpensHoldKeepsAnotherOutOfTheRangeForTheWaitOnly) {
  windows_test::Scratch d;
  windows_test::write_file(d.path / "ZEL.COM", std::string(64, 'x'));
  const int a = windows_test::open_file(d.path / "ZEL.COM");
  const int b = windows_test::open_file(d.path / "ZEL.COM");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_EQ(vpc::platform::lock_bytes(a, 32, 4, 0ms), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(vpc::platform::lock_bytes(b, 30, 4, 100ms), EAGAIN);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 100ms);
  EXPECT_LT(waited, 2s);
  // Another range is free.
  EXPECT_EQ(vpc::platform::lock_bytes(b, 0, 32, 0ms), 0);
  vpc::platform::unlock_bytes(b, 0, 32);
  vpc::platform::unlock_bytes(a, 32, 4);
  EXPECT_EQ(vpc::platform::lock_bytes(b, 30, 4, 0ms), 0);
  vpc::platform::unlock_bytes(b, 30, 4);
  _close(a);
  _close(b);
}

TEST(WindowsFileLock, AHoldIsGoneWithItsOpenAndAClosedDescriptorIsRefused) {
  windows_test::Scratch d;
  windows_test::write_file(d.path / "ZEL.COM", std::string(64, 'x'));
  const int a = windows_test::open_file(d.path / "ZEL.COM");
  const int b = windows_test::open_file(d.path / "ZEL.COM");
  ASSERT_EQ(vpc::platform::lock_bytes(a, 32, 4, 0ms), 0);
  _close(a); // a save that died halfway
  EXPECT_EQ(vpc::platform::lock_bytes(b, 32, 4, 1s), 0);
  vpc::platform::unlock_bytes(b, 32, 4);
  _close(b);
  EXPECT_EQ(vpc::platform::lock_bytes(b, 32, 4, 0ms), EBADF);
}

} // namespace
