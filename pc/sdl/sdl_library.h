// SDL2, loaded only when a window is asked for: a headless machine maps none of SDL's libraries
// (on Debian it pulls in some fifty, sound and Wayland among them).
#pragma once

#include <SDL.h>
#include <string>

namespace vpc::window {

// clang-format off
#define VPC_SDL_FUNCTIONS(X) \
  X(SetHint) \
  X(GetError) \
  X(Quit) \
  X(MapRGB) \
  X(GetWindowSurface) \
  X(PollEvent) \
  X(UpdateWindowSurface) \
  X(UnlockSurface) \
  X(StopTextInput) \
  X(SetWindowFullscreen) \
  X(QuitSubSystem) \
  X(LockSurface) \
  X(InitSubSystem) \
  X(GetWindowFlags) \
  X(GetWindowSize) \
  X(FillRect) \
  X(GetDisplayUsableBounds) \
  X(GetCurrentVideoDriver) \
  X(FreeSurface) \
  X(DestroyWindow) \
  X(CreateWindow) \
  X(CreateRGBSurfaceWithFormat) \
  X(UpperBlit) \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(SetWindowIcon) \
  X(EventState)
// clang-format on

struct Sdl {
#define VPC_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  VPC_SDL_FUNCTIONS(VPC_SDL_MEMBER)
#undef VPC_SDL_MEMBER
  void* handle = nullptr; // for what the list leaves out: functions of headers it does not include
};

// The library's functions, loaded on first use; null, with WHY, when it cannot be loaded.
const Sdl* load_sdl(std::string& why);

} // namespace vpc::window
