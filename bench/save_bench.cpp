// The save: the program's WRITECFG on a ZEL.COM opened as start-up opens it, each iteration the
// four bytes written in place and committed to the disk. The folder is TYPOVARN_BENCH_DIR when
// set (a real disk, where the commit waits for it), else the system's temporary folder.
#include "bench/bench_folder.h"
#include "pc/glyphs/start_glyphs.h"
#include "pc/machine/machine.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "tests/support/fresh_program.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>

namespace {

void Save(benchmark::State& state) {
  const BenchFolder folder("typovarn-save-bench", 4096);
  fresh_program();
  vpc::Settings settings;
  settings.start_glyphs = &vpc::start_glyphs();
  settings.display = vpc::DisplayKind::headless;
  settings.disk_root = folder.path();
  const int null_fd = open("/dev/null", O_WRONLY);
  {
    vpc::Machine machine(settings, null_fd);
    FILLMENUS();
    FP = vpc::dos_fopen("ZEL.COM", "rb+");
    if (!FP || !READCFG()) state.SkipWithError("ZEL.COM could not be opened and read");
    int flip = 0;
    for (auto _ : state) {
      MAINMENU.FONT[0] = flip ^= 1; // a different record each time
      if (!WRITECFG()) state.SkipWithError("the save failed");
    }
    std::fclose(FP);
    FP = nullptr;
  }
  close(null_fd);
}
BENCHMARK(Save)->Unit(benchmark::kMicrosecond);

} // namespace
