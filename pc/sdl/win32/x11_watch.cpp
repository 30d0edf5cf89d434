// No X server on Windows: the watch watches nothing and sees no loss, as off X11 anywhere. The
// system itself tells a window destroyed from outside (SDL's close event).
#include "sdl/x11_watch.h"

namespace vpc::window {

X11Watch::X11Watch(const Sdl& sdl, SDL_Window*) : sdl_(sdl) {}
X11Watch::~X11Watch() = default;
Loss X11Watch::loss() const { return Loss::none; }
void X11Watch::see(const SDL_SysWMmsg&) {}
void X11Watch::sync() {}

} // namespace vpc::window
