// Reading and writing the four font bytes at offset 32 of ZEL.COM.
#include "pc/machine/machine.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "support/program_fixture.h"

#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

class SettingsRecordTest : public ProgramTest {
protected:
  // Reads RECORD from a fresh ZEL.COM; returns READCFG's result.
  int read(const std::vector<uint8_t>& record, size_t size = 64) {
    write_zel(record, size);
    power_on();
    open_zel();
    return READCFG();
  }
};

struct ReadCase {
  std::vector<uint8_t> bytes;
  int slots[4]; // catalogue index of 宋 仿 黑 楷
  std::vector<uint8_t> saved;
};

TEST_F(SettingsRecordTest, ReadsSlotsInFileOrderAndWritesThemBack) {
  const ReadCase cases[] = {
      {{0x00, 0x01, 0x03, 0x02}, {0, 1, 2, 3}, {0x00, 0x01, 0x03, 0x02}},
      // The file swaps 黑 and 楷.
      {{0x00, 0x01, 0x02, 0x03}, {0, 1, 3, 2}, {0x00, 0x01, 0x02, 0x03}},
      // Font number 5 has no entry: 宋 keeps its default.
      {{0x05, 0x01, 0x03, 0x02}, {0, 1, 2, 3}, {0x00, 0x01, 0x03, 0x02}},
      // 0x80 and above are unsigned and find nothing.
      {{0x80, 0xFF, 0xA1, 0xFE}, {0, 1, 2, 3}, {0x00, 0x01, 0x03, 0x02}},
      {{0x14, 0x14, 0x14, 0x14}, {14, 14, 14, 14}, {0x14, 0x14, 0x14, 0x14}},
      // Line feed, carriage return and end-of-file bytes are plain bytes.
      {{0x0A, 0x0D, 0x1A, 0x21}, {9, 12, 25, 18}, {0x0A, 0x0D, 0x1A, 0x21}},
      {{0x21, 0x16, 0x0E, 0x00}, {25, 16, 0, 13}, {0x21, 0x16, 0x0E, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    ASSERT_EQ(read(c.bytes), 1);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(MAINMENU.FONT[s], c.slots[s]) << "slot " << s;
    const auto before = read_zel();
    ASSERT_EQ(WRITECFG(), 1);
    std::fclose(FP);
    FP = nullptr;
    auto after = read_zel();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 32, after.begin() + 36), c.saved);
    // Nothing but bytes 32-35 changes.
    for (size_t i = 32; i < 36; ++i)
      after[i] = before[i];
    EXPECT_EQ(after, before);
  }
}

TEST_F(SettingsRecordTest, WritesChoicesAsFontNumbersInFileOrder) {
  ASSERT_EQ(read({0x00, 0x01, 0x03, 0x02}), 1);
  MAINMENU.FONT[2] = 16; // 黑 -> 黑体繁, font number 22
  MAINMENU.FONT[3] = 25; // 楷 -> 综艺繁, font number 33
  ASSERT_EQ(WRITECFG(), 1);
  std::fclose(FP);
  FP = nullptr;
  const auto after = read_zel();
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 32, after.begin() + 36),
            (std::vector<uint8_t>{0x00, 0x01, 33, 22}));
}

TEST_F(SettingsRecordTest, FileLengthDecidesWhetherTheRecordCanBeRead) {
  const struct {
    size_t size;
    int result;
  } cases[] = {{0, 0}, {31, 0}, {32, 0}, {35, 0}, {36, 1}, {1 << 20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(read({0x14, 0x15, 0x16, 0x17}, c.size), c.result);
    const int expected_slots[2][4] = {{0, 1, 2, 3}, {14, 15, 17, 16}};
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(MAINMENU.FONT[s], expected_slots[c.result][s]);
    std::fclose(FP);
    FP = nullptr;
    EXPECT_EQ(read_zel().size(), c.size);
  }
}

TEST_F(SettingsRecordTest, FailedWriteIsReportedAndLeavesTheOldRecord) {
  const auto before = write_zel({0, 1, 3, 2});
  power_on();
  open_zel();
  ASSERT_EQ(READCFG(), 1);
  MAINMENU.FONT[0] = 1;
  m().disk.inject([](vpc::Step step) -> std::optional<vpc::DiskFault> {
    if (step == vpc::Step::write) return vpc::DiskFault{ENOSPC};
    return std::nullopt;
  });
  EXPECT_EQ(WRITECFG(), 0);
  EXPECT_EQ(read_zel(), before);
}

} // namespace
