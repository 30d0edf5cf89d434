// Key to presented frame in the two lists, headless and warm: the program's whole path for one
// key, from the keyboard buffer through the display sequences to the framebuffer.
#include "bench/bench_folder.h"
#include "pc/glyphs/start_glyphs.h"
#include "pc/machine/machine.h"
#include "pc/settings/keyscript.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/menus/style_list.h"
#include "program/screen/main_screen.h"
#include "tests/support/fresh_program.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <string>

namespace {

// Runs the style list's loop: PREFIX keys first (untimed), then ALTERNATE keys in turn, one a
// benchmark iteration.
void run_keys(benchmark::State& state, const char* prefix, const char* a, const char* b) {
  const BenchFolder folder("typovarn-bench", 64);
  fresh_program();
  vpc::Settings settings;
  settings.start_glyphs = &vpc::start_glyphs();
  settings.display = vpc::DisplayKind::headless;
  settings.keys = prefix;
  settings.disk_root = folder.path();
  const int null_fd = open("/dev/null", O_WRONLY);
  {
    vpc::Machine machine(settings, null_fd);
    FILLMENUS();
    BUF = static_cast<char*>(vpc::dos_alloc(30000));
    FP = vpc::dos_fopen("ZEL.COM", "rb+");
    READCFG();
    int driver = 0, mode = 0;
    vpc::gfx::register_driver(vpc::gfx::EGAVGA);
    vpc::gfx::start(&driver, &mode, "");
    DRAWMAINSCREEN();
    vpc::KeyStroke ka, kb;
    vpc::key_by_name(a, ka);
    vpc::key_by_name(b, kb);
    bool flip = false;
    // Each call ends the last key's iteration and starts the next.
    machine.feed = [&](vpc::Keyboard& keys) {
      if (!state.KeepRunning()) throw vpc::PowerOff{0};
      keys.push(flip ? kb : ka);
      flip = !flip;
      return true;
    };
    try {
      EDITMAINMENU();
    } catch (const vpc::PowerOff&) {
    }
    std::fclose(FP);
    FP = nullptr;
  }
  close(null_fd);
}

void BM_StyleListMove(benchmark::State& state) { run_keys(state, "", "Down", "Up"); }
void BM_FontListMove(benchmark::State& state) { run_keys(state, "Enter Down", "Down", "Up"); }
void BM_FontListScroll(benchmark::State& state) { run_keys(state, "Enter", "End", "Home"); }

BENCHMARK(BM_StyleListMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FontListMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FontListScroll)->Unit(benchmark::kMicrosecond);

} // namespace
