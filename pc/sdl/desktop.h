// What differs between the desktops an SDL window is shown on, each in a folder of its own that
// the build chooses: x11/ (Linux: X11 or Wayland), win32/ (Windows). The rest of the SDL back end
// is the same on both.
#pragma once

#include "sdl/sdl_library.h"

#include <string>

namespace vpc::window {

// SDL2's library, opened for the life of the process; null, with WHY (the system's reason and
// what to do), when it cannot be.
void* open_sdl_library(std::string& why);
// The function NAME of LIBRARY, or null.
void* library_function(void* library, const char* name);

// Whether there is a desktop to show a window on; when not, WHY says what is missing.
bool desktop_present(std::string& why);

// SDL's video started on this desktop's driver (SDL_InitSubSystem's result), the environment
// as the user has it again afterwards.
int start_video(const Sdl& sdl);

} // namespace vpc::window
