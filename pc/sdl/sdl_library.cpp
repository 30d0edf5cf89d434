#include "sdl/sdl_library.h"

#include "messages/formatted.h"
#include "messages/translation.h"
#include "sdl/desktop.h"

namespace vpc::window {

const Sdl* load_sdl(std::string& why) {
  static Sdl sdl;
  static bool loaded = false;
  if (loaded) return &sdl;
  // Kept for the life of the process: SDL's own threads and atexit work may outlive a window.
  void* handle = open_sdl_library(why);
  if (!handle) return nullptr;
#define VPC_SDL_LOAD(name)                                                                         \
  sdl.name = reinterpret_cast<decltype(sdl.name)>(library_function(handle, "SDL_" #name));         \
  if (!sdl.name) {                                                                                 \
    why = formatted(_("SDL2 lacks SDL_%s"), #name);                                                \
    return nullptr;                                                                                \
  }
  VPC_SDL_FUNCTIONS(VPC_SDL_LOAD)
#undef VPC_SDL_LOAD
  sdl.handle = handle;
  loaded = true;
  return &sdl;
}

} // namespace vpc::window
