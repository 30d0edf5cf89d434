// The Linux desktop: X11 or Wayland, as DISPLAY and WAYLAND_DISPLAY say; SDL2 from the system's
// library path.
#include "sdl/desktop.h"

#include "messages/formatted.h"
#include "messages/translation.h"

#include <cstdlib>
#include <dlfcn.h>

namespace vpc::window {
namespace {

bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Sets an environment variable the user has not set, for as long as it lives.
class DefaultEnv {
public:
  DefaultEnv(const char* name, const char* value) : name_(name), ours_(!std::getenv(name)) {
    if (ours_) setenv(name, value, 0);
  }
  ~DefaultEnv() {
    if (ours_) unsetenv(name_);
  }
  DefaultEnv(const DefaultEnv&) = delete;
  DefaultEnv& operator=(const DefaultEnv&) = delete;

private:
  const char* name_;
  bool ours_;
};

} // namespace

void* open_sdl_library(std::string& why) {
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!handle)
    // TRANSLATORS: The dynamic loader's reason, in English.
    why = formatted(_("SDL2 cannot be loaded (%s); install libsdl2-2.0-0"), dlerror());
  return handle;
}

void* library_function(void* library, const char* name) { return dlsym(library, name); }

bool desktop_present(std::string& why) {
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  // TRANSLATORS: Why there is no display; ends "no display: %s".
  why = _("neither DISPLAY nor WAYLAND_DISPLAY is set");
  return false;
}

int start_video(const Sdl& sdl) {
  // Xlib's input method would parse the locale's whole compose table (about 10 ms) for keys
  // the program never reads: it takes plain ASCII. Only while SDL starts, so that a command
  // run later sees the user's own environment.
  const DefaultEnv no_compose("XCOMPOSEFILE", "/dev/null");
  // Only the desktop that is there: otherwise SDL tries each in turn, lets them complain on
  // stderr, and may settle on its offscreen driver.
  if (!set("WAYLAND_DISPLAY"))
    sdl.SetHint(SDL_HINT_VIDEODRIVER, "x11");
  else if (!set("DISPLAY"))
    sdl.SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  return sdl.InitSubSystem(SDL_INIT_VIDEO);
}

} // namespace vpc::window
