#include "sdl/window_size.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace vpc::window {
namespace {

using GetWmInfo = SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*);
using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                               unsigned*, unsigned*);

// A function of a library the process has loaded already (SDL, and Xlib under it); null otherwise.
template <typename F> F loaded_function(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
  if (!handle) return nullptr;
  F f = reinterpret_cast<F>(dlsym(handle, name));
  dlclose(handle); // NOLOAD took a reference of its own; the library stays
  return f;
}

} // namespace

Size real_window_size(const Sdl& sdl, SDL_Window* window) {
  static const GetWmInfo wm_info =
      loaded_function<GetWmInfo>("libSDL2-2.0.so.0", "SDL_GetWindowWMInfo");
  static const GetGeometry geometry = loaded_function<GetGeometry>("libX11.so.6", "XGetGeometry");
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (wm_info && geometry && wm_info(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                 &depth))
      return {int(w), int(h)};
  }
  Size s;
  sdl.GetWindowSize(window, &s.w, &s.h);
  return s;
}

} // namespace vpc::window
