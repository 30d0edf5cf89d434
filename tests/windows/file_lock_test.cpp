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

// 0 when the bytes are held, else the failure's error.
int locked(int fd, uintmax_t offset, uintmax_t length, std::chrono::milliseconds wait) {
  const vpc::Result<void> held = vpc::platform::lock_bytes(fd, offset, length, wait);
  return held ? 0 : held.failure().error;
}

TEST(WindowsFileLock, OneOpensHoldKeepsAnotherOutOfTheRangeForTheWaitOnly) {
  windows_test::Scratch d;
  windows_test::write_file(d.path / "ZEL.COM", std::string(64, 'x'));
  const int a = windows_test::open_file(d.path / "ZEL.COM");
  const int b = windows_test::open_file(d.path / "ZEL.COM");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_EQ(locked(a, 32, 4, 0ms), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(locked(b, 30, 4, 100ms), EAGAIN);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 100ms);
  EXPECT_LT(waited, 2s);
  // Another range is free.
  EXPECT_EQ(locked(b, 0, 32, 0ms), 0);
  vpc::platform::unlock_bytes(b, 0, 32);
  vpc::platform::unlock_bytes(a, 32, 4);
  EXPECT_EQ(locked(b, 30, 4, 0ms), 0);
  vpc::platform::unlock_bytes(b, 30, 4);
  _close(a);
  _close(b);
}

TEST(WindowsFileLock, AHoldIsGoneWithItsOpenAndAClosedDescriptorIsRefused) {
  windows_test::Scratch d;
  windows_test::write_file(d.path / "ZEL.COM", std::string(64, 'x'));
  const int a = windows_test::open_file(d.path / "ZEL.COM");
  const int b = windows_test::open_file(d.path / "ZEL.COM");
  ASSERT_EQ(locked(a, 32, 4, 0ms), 0);
  _close(a); // a save that died halfway
  EXPECT_EQ(locked(b, 32, 4, 1s), 0);
  vpc::platform::unlock_bytes(b, 32, 4);
  _close(b);
  EXPECT_EQ(locked(b, 32, 4, 0ms), EBADF);
}

} // namespace
