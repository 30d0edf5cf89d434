// DOS file names in the machine's disk folder: exact match first, else the one entry that matches
// without regard to case.
#include "pc/pc.h"
#include "pc/settings/settings.h"
#include "support/program_fixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

class DosFilesTest : public ProgramTest {
protected:
  void make(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }
  std::string open_and_read(const char* name) {
    FILE* f = vpc::dos_fopen(name, "rb");
    if (!f) return "(none)";
    char buffer[16] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    return std::string(buffer, n);
  }
};

TEST_F(DosFilesTest, NamesAreFoundWithoutRegardToCase) {
  power_on();
  make("zel.com", "lower");
  EXPECT_EQ(open_and_read("ZEL.COM"), "lower");
  make("Zel.Com", "mixed");
  // Two entries that differ only in case: neither is the one.
  EXPECT_EQ(open_and_read("ZEL.COM"), "(none)");
  make("ZEL.COM", "exact");
  EXPECT_EQ(open_and_read("ZEL.COM"), "exact");
  EXPECT_EQ(open_and_read("OTHER.COM"), "(none)");
}

TEST_F(DosFilesTest, CommandLinesRunThroughComspec) {
  power_on();
  EXPECT_EQ(vpc::dos_system("exit 7"), 7);
  EXPECT_EQ(vpc::dos_system("test -d ."), 0);
  vpc::Settings settings;
  settings.comspec = "/nonexistent/shell";
  power_on("", settings);
  EXPECT_EQ(vpc::dos_system("exit 0"), -1);
}

} // namespace
