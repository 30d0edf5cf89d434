// The host's presence probes, through memory and interrupt 79h as the program sees them.
#include "pc/pc.h"
#include "pc/settings/settings.h"
#include "program/host/probes.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

namespace {

class HostTest : public ProgramTest {};

TEST_F(HostTest, ProbesFollowTheMachine) {
  const struct {
    bool host, qj;
    int korva, special;
  } cases[] = {{true, true, 1, 1}, {true, false, 1, 0}, {false, true, 0, 0}, {false, false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.host) + std::to_string(c.qj));
    vpc::Settings s;
    s.host = c.host;
    s.qj = c.qj;
    power_on("", s);
    EXPECT_EQ(RUNKORVA(), c.korva);
    if (c.korva) {
      EXPECT_EQ(RUNQJ(), c.special);
    }
    const uint16_t segment = vpc::peekw(0, 0x1E6);
    EXPECT_EQ(vpc::peekb(segment, 0x104) == 'T' && vpc::peekb(segment, 0x105) == 'P', c.host);
  }
}

TEST_F(HostTest, OnlyFunction11hAnswersAndOnlyWithTheZeroFlag) {
  power_on();
  vpc::Regs r;
  r.ax = 0x0012;
  vpc::intr(0x79, r);
  EXPECT_FALSE(r.zf);
  r.ax = 0x0011;
  vpc::intr(0x79, r);
  EXPECT_TRUE(r.zf);
}

TEST_F(HostTest, DisplaySequenceIsOneWriteOfShiftOutAndTheFormattedText) {
  power_on();
  QJ("[{@64,56=%d(14)9|127-387%s}]", 22, "AB");
  EXPECT_EQ(take_console(), "\x0E[{@64,56=22(14)9|127-387AB}]");
}

} // namespace
