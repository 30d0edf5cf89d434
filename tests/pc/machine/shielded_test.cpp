// The disk's stream callbacks under stdio: what their work throws (here the fault hook running out
// of memory) never crosses the C library's frames. The stream's call fails; the exception comes
// back at the program's next call into the machine, or as it returns, and ends the run as running
// out of memory does anywhere: one line, the failed status, the file as it was.
#include "pc/machine/machine.h"
#include "support/headless_run.h"
#include "support/scratch_dir.h"
#include "support/text.h"
#include "support/zel_file.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <new>

namespace {

struct Case {
  const char* what;
  vpc::Step step;
  bool (*fails)(FILE* fp); // the stream's call, true when it failed without throwing
  bool calls_in_again;
};

const Case* g_case;
bool g_failed_quietly, g_went_on;

bool read_fails(FILE* fp) { return std::fgetc(fp) == EOF; }
bool write_fails(FILE* fp) { return std::fputc('x', fp) != EOF && std::fflush(fp) == EOF; }
bool close_fails(FILE* fp) { return std::fclose(fp) == EOF; }

int program() {
  FILE* fp = vpc::dos_fopen("ZEL.COM", "rb+");
  vpc::current_machine()->disk.inject([](vpc::Step step) -> std::optional<vpc::DiskFault> {
    if (step == g_case->step) throw std::bad_alloc();
    return std::nullopt;
  });
  g_failed_quietly = g_case->fails(fp);
  // Closed while the exception is held: the descriptor goes all the same.
  if (g_case->step != vpc::Step::close) std::fclose(fp);
  if (g_case->calls_in_again) {
    vpc::peekb(0, 0);
    g_went_on = true;
  }
  return 0;
}

TEST(ShieldedCallbacks, AnExceptionUnderStdioEndsTheRunAtTheProgramsNextCallOrItsReturn) {
  const Case cases[] = {
      {"read, then a call in", vpc::Step::read, read_fails, true},
      {"read, then the program returns", vpc::Step::read, read_fails, false},
      {"write, then a call in", vpc::Step::write, write_fails, true},
      {"write, then the program returns", vpc::Step::write, write_fails, false},
      {"close, then a call in", vpc::Step::close, close_fails, true},
      {"close, then the program returns", vpc::Step::close, close_fails, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_case = &c;
    g_failed_quietly = g_went_on = false;
    ScratchDir d;
    const std::string bytes = zel_file('s');
    std::ofstream(d.path / "ZEL.COM", std::ios::binary) << bytes;
    const HeadlessRun r = run_headless(program, d.path);
    EXPECT_EQ(r.err, "out of memory; the run was stopped where it was\n");
    EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
    EXPECT_TRUE(g_failed_quietly);
    EXPECT_FALSE(g_went_on);
    EXPECT_EQ(read_file(d.path / "ZEL.COM"), bytes);
  }
}

} // namespace
