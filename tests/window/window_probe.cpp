// A small program for the window test. It powers the machine on with a window, starts VGA
// graphics, draws a known pattern (bars in distinct colours, one of them recoloured through the
// DAC, and a marker pixel in two opposite corners), then prints every key byte it reads, one
// number a line, until Esc; on standard error it says whether the window takes text input. With
// --first-frame it instead presents the pattern once, says on standard error how long that took
// from the start of main, prints every GL-related library mapped into the process, and ends.
#include "pc/displays/display.h"
#include "pc/machine/machine.h"
#include "pc/messages/error_line.h"
#include "pc/pc.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <set>
#include <string>

namespace {

bool g_first_frame_only = false;
std::chrono::steady_clock::time_point g_start;

void draw_pattern() {
  using namespace vpc;
  struct Bar {
    int left, color;
  };
  for (const Bar b : {Bar{40, 4}, Bar{160, 6}, Bar{280, 9}, Bar{400, 1}}) {
    gfx::set_fill_solid(b.color);
    gfx::bar(b.left, 40, b.left + 79, 199);
  }
  // Index 1 normally shows DAC register 1 (dark blue); make it orange.
  outp(0x3C8, 1);
  for (const uint8_t v : {63, 32, 8})
    outp(0x3C9, v);
  gfx::set_fill_solid(15);
  gfx::bar(0, 0, 0, 0);
  gfx::set_fill_solid(14);
  gfx::bar(639, 479, 639, 479);
}

void print_gl_libraries() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> seen;
  for (std::string line; std::getline(maps, line);) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    for (const char* name : {"libGL", "libEGL", "libLLVM", "libgallium", "_dri.so", "libvulkan"})
      if (path.find(name) != std::string::npos && seen.insert(path).second)
        std::printf("mapped %s\n", path.c_str());
  }
}

// Whether the window takes text (an input method's way in), from the SDL the machine loaded.
void say_text_input() {
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  using Active = int (*)();
  const auto active = sdl ? reinterpret_cast<Active>(dlsym(sdl, "SDL_IsTextInputActive")) : nullptr;
  std::fprintf(stderr, "text input %s\n", !active ? "unknown" : active() ? "on" : "off");
  if (sdl) dlclose(sdl);
}

int probe() {
  int driver = vpc::gfx::DETECT, mode = 0;
  vpc::gfx::register_driver(vpc::gfx::EGAVGA);
  vpc::gfx::start(&driver, &mode, "");
  if (driver < 0) {
    std::printf("driver %d\n", driver);
    return int(vpc::ExitStatus::failed);
  }
  draw_pattern();
  say_text_input();
  if (g_first_frame_only) {
    vpc::Machine& m = *vpc::current_machine();
    m.display->present(m.vga);
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start);
    std::fprintf(stderr, "first frame presented %.1f ms after start\n", ms.count());
    print_gl_libraries();
    vpc::gfx::shutdown();
    return 0;
  }
  for (;;) {
    const int byte = vpc::dos_direct_input();
    std::printf("%d\n", byte);
    std::fflush(stdout);
    if (byte == 27) break;
  }
  vpc::gfx::shutdown();
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  g_start = std::chrono::steady_clock::now();
  g_first_frame_only = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
  // Its lines and its window's title say whose they are: the probe's, not typovarn's.
  vpc::name_lines("window_probe");
  return vpc::run_machine(
      [] {
        vpc::Settings s = vpc::read_settings_from_environment();
        s.display = vpc::DisplayKind::window;
        return s;
      },
      probe);
}
