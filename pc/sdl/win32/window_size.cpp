// On Windows the window's size is what SDL says: the system carries out every resize SDL asks for.
#include "sdl/window_size.h"

namespace vpc::window {

Size real_window_size(const Sdl& sdl, SDL_Window* window) {
  Size s;
  sdl.GetWindowSize(window, &s.w, &s.h);
  return s;
}

} // namespace vpc::window
