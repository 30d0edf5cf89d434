// Running out of memory anywhere in the program's run ends it with one line and the failed status,
// the file as it was.
#include "pc/machine/machine.h"
#include "program/app/run.h"
#include "support/fresh_program.h"
#include "support/headless_run.h"
#include "support/scratch_dir.h"
#include "support/text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <new>

namespace {

// MAIN, but the allocation behind the next key fails once the script is used up, halfway
// through a choice.
int main_that_runs_out() {
  vpc::current_machine()->feed = [](vpc::Keyboard&) -> bool { throw std::bad_alloc(); };
  return MAIN();
}

TEST(OutOfMemory, EndsWithOneLineAndStatusFiveAndTheFileUnchanged) {
  // As a process starts it, whatever ran before in this one.
  fresh_program();
  ScratchDir d;
  const std::string bytes = std::string(32, 'z') + std::string("\0\1\3\2", 4) + "tail";
  std::ofstream(d.path / "ZEL.COM", std::ios::binary) << bytes;
  const HeadlessRun r = run_headless(main_that_runs_out, d.path, "Enter Down Enter");
  if (FP) std::fclose(FP);
  FP = nullptr;
  EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(r.err, "out of memory; the run was stopped where it was\n");
  std::ifstream in(d.path / "ZEL.COM", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

} // namespace
