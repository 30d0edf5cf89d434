// A run's end on Windows unwinds to the machine's caller with its status, as natively.
#include "pc/machine/machine.h"
#include "pc/platform.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsRun, TheEndOfARunUnwindsWithItsStatus) {
  try {
    vpc::platform::end_run(4);
    FAIL() << "end_run returned";
  } catch (const vpc::PowerOff& off) {
    EXPECT_EQ(off.status, 4);
  }
}

} // namespace
