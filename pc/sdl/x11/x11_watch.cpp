#include "sdl/x11_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace vpc::window {
namespace {

// Xlib's handlers are the process's, so what they see is too.
struct Watched {
  void* x11 = nullptr; // the library SDL loaded, held while watched
  decltype(&::XSetErrorHandler) set_error_handler = nullptr;
  decltype(&::XSetIOErrorHandler) set_io_error_handler = nullptr;
  decltype(&::XSetIOErrorExitHandler) set_io_error_exit_handler = nullptr;
  decltype(&::XSync) sync = nullptr;
  ::Display* display = nullptr;
  ::Window window = 0;
  XErrorHandler earlier_error = nullptr;
  XIOErrorHandler earlier_io_error = nullptr;
  Loss loss = Loss::none;
};
Watched g_watched;

int on_error(::Display* display, XErrorEvent* e) {
  Watched& w = g_watched;
  if (display == w.display && w.loss == Loss::none &&
      (e->error_code == BadWindow || e->error_code == BadDrawable) && e->resourceid == w.window)
    w.loss = Loss::window;
  // Once the window is lost, whatever still names it or hangs on it fails: all of it expected.
  if (display == w.display && w.loss != Loss::none) return 0;
  return w.earlier_error ? w.earlier_error(display, e) : 0;
}

int on_io_error(::Display* display) {
  if (display == g_watched.display) {
    if (g_watched.loss == Loss::none) g_watched.loss = Loss::connection;
    return 0;
  }
  return g_watched.earlier_io_error ? g_watched.earlier_io_error(display) : 0;
}

// Returning, instead of Xlib's exit, leaves the connection marked dead: every later call on it
// returns at once.
void on_io_error_exit(::Display*, void*) {}

template <typename F> bool resolve(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

} // namespace

X11Watch::X11Watch(const Sdl& sdl, SDL_Window* window) : sdl_(sdl) {
  decltype(&::SDL_GetWindowWMInfo) wm_info = nullptr;
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (g_watched.display || !resolve(sdl.handle, "SDL_GetWindowWMInfo", wm_info) ||
      !wm_info(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  Watched w;
  w.x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
  if (!w.x11) return;
  if (!resolve(w.x11, "XSetErrorHandler", w.set_error_handler) ||
      !resolve(w.x11, "XSetIOErrorHandler", w.set_io_error_handler) ||
      !resolve(w.x11, "XSetIOErrorExitHandler", w.set_io_error_exit_handler) ||
      !resolve(w.x11, "XSync", w.sync)) {
    dlclose(w.x11);
    return;
  }
  w.display = info.info.x11.display;
  w.window = info.info.x11.window;
  g_watched = w;
  g_watched.earlier_error = w.set_error_handler(&on_error);
  g_watched.earlier_io_error = w.set_io_error_handler(&on_io_error);
  w.set_io_error_exit_handler(w.display, &on_io_error_exit, nullptr);
  // The window's DestroyNotify comes to SDL, which passes such events on only when asked.
  sdl.EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  watching_ = true;
}

X11Watch::~X11Watch() {
  if (!watching_) return;
  sdl_.EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  Watched& w = g_watched;
  w.set_error_handler(w.earlier_error);
  w.set_io_error_handler(w.earlier_io_error);
  // Xlib's own exit again for a connection SDL goes on with; a dead one is left with none, as
  // nothing is to go through it any more.
  if (w.loss != Loss::connection) w.set_io_error_exit_handler(w.display, nullptr, nullptr);
  dlclose(w.x11);
  w = {};
}

Loss X11Watch::loss() const { return watching_ ? g_watched.loss : Loss::none; }

void X11Watch::see(const SDL_SysWMmsg& message) {
  if (!watching_ || message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& e = message.msg.x11.event;
  if (e.type == DestroyNotify && e.xdestroywindow.window == g_watched.window &&
      g_watched.loss == Loss::none)
    g_watched.loss = Loss::window;
}

void X11Watch::sync() {
  if (watching_ && g_watched.loss != Loss::connection) g_watched.sync(g_watched.display, False);
}

} // namespace vpc::window
