// The size a desktop window really has. SDL keeps its own idea of it, which follows what SDL
// asked for: on X11 without a window manager nobody carries out a fullscreen switch, yet SDL
// takes the desktop's size for the window and leaves it there. There the X server is asked;
// elsewhere SDL's size is the window's.
#pragma once

#include "displays/window_layout.h"
#include "sdl/sdl_library.h"

namespace vpc::window {

// WINDOW's size in pixels as the desktop shows it.
Size real_window_size(const Sdl& sdl, SDL_Window* window);

} // namespace vpc::window
