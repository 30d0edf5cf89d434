// The screen's text as a reader takes it from the main screen the program drew (18 sequences'
// runs and 8 lines of text cells): the runs in reading order, the file's lines, and the page's
// JSON with what changed since the last reading, as a page would read it after each frame.
#include "bench/bench_folder.h"
#include "pc/machine/machine.h"
#include "pc/screen_text/text_json.h"
#include "pc/screen_text/text_lines.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/screen/main_screen.h"
#include "tests/support/fresh_program.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>

namespace {

// READ, an iteration each, on the main screen as start-up draws it.
void on_main_screen(benchmark::State& state,
                    const std::function<void(const vpc::ScreenText&)>& read) {
  const BenchFolder folder("typovarn-bench-text", 64);
  fresh_program();
  vpc::Settings settings;
  settings.display = vpc::DisplayKind::headless;
  settings.disk_root = folder.path();
  const int null_fd = open("/dev/null", O_WRONLY);
  {
    vpc::Machine machine(settings, null_fd);
    FILLMENUS();
    FP = vpc::dos_fopen("ZEL.COM", "rb+");
    READCFG();
    int driver = 0, mode = 0;
    vpc::gfx::register_driver(vpc::gfx::EGAVGA);
    vpc::gfx::start(&driver, &mode, "");
    DRAWMAINSCREEN();
    for (auto _ : state)
      read(machine.screen_text);
    std::fclose(FP);
    FP = nullptr;
  }
  close(null_fd);
}

void BM_TextRuns(benchmark::State& state) {
  on_main_screen(state, [](const vpc::ScreenText& t) { benchmark::DoNotOptimize(t.runs()); });
}
BENCHMARK(BM_TextRuns)->Unit(benchmark::kMicrosecond);

void BM_TextLines(benchmark::State& state) {
  on_main_screen(
      state, [](const vpc::ScreenText& t) { benchmark::DoNotOptimize(vpc::text_lines(t.runs())); });
}
BENCHMARK(BM_TextLines)->Unit(benchmark::kMicrosecond);

// Every reading after the first finds nothing changed, as after a key that changed no text.
void BM_TextJson(benchmark::State& state) {
  vpc::TextReadings readings;
  on_main_screen(state,
                 [&](const vpc::ScreenText& t) { benchmark::DoNotOptimize(readings.read(t)); });
}
BENCHMARK(BM_TextJson)->Unit(benchmark::kMicrosecond);

} // namespace
