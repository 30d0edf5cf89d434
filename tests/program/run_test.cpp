// MAIN in-process: the cursor is hidden right after the graphics start, on the refused-mode path
// too, which leaves graphics running; Esc shuts them down.
#include "pc/machine/machine.h"
#include "program/app/run.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

namespace {

class RunTest : public ProgramTest {};

TEST_F(RunTest, RefusedModeLeavesGraphicsOnWithTheCursorHidden) {
  for (const auto adapter : {vpc::Adapter::ega, vpc::Adapter::hercules}) {
    write_zel({0, 1, 3, 2});
    vpc::Settings s;
    s.adapter = adapter;
    power_on("", s);
    EXPECT_EQ(until_power_off([] { MAIN(); }), 5);
    EXPECT_TRUE(m().graphics.running());
    EXPECT_TRUE(m().bios.cursor_hidden());
    EXPECT_EQ(m().bios.cursor_shape(), 0x2121);
    std::fclose(FP);
    FP = nullptr;
  }
}

TEST_F(RunTest, EscInTheStyleListShutsGraphicsDownAndReturns) {
  write_zel({0, 1, 3, 2});
  power_on();
  bool checked = false;
  m().feed = [&](vpc::Keyboard& keys) {
    EXPECT_TRUE(m().graphics.running());
    EXPECT_TRUE(m().bios.cursor_hidden());
    checked = true;
    keys.push({27, 0x01});
    m().feed = nullptr;
    return true;
  };
  EXPECT_EQ(until_power_off([] { EXPECT_EQ(MAIN(), 0); }), -1);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(m().graphics.running());
  // Esc leaves the file open and unwritten; the process end closes it.
  EXPECT_NE(FP, nullptr);
}

} // namespace
