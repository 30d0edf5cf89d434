// The X connection under an SDL window, watched for the ways the window can be lost while it is
// shown: the server gone (an I/O error) and the window destroyed by another client. Xlib would
// answer either by printing its own lines and exiting with 1; while the watch is on it notes the
// loss instead, for the window's poll to report, and lets Xlib go on with the connection marked
// dead. Xlib is reached in the copy SDL loaded, so the machine links no X library of its own.
#pragma once

#include "sdl/sdl_library.h"

namespace vpc::window {

enum class Loss {
  none,
  connection, // the connection to the X server broke
  window,     // the window was destroyed from outside
};

class X11Watch {
public:
  // Watches WINDOW and SDL's connection, unless the window is not on X11, Xlib cannot note an I/O
  // error and go on (before libX11 1.7), or another watch is on: then it watches nothing and
  // sees no loss.
  X11Watch(const Sdl& sdl, SDL_Window* window);
  // The handlers from before the watch are back.
  ~X11Watch();
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;

  bool watching() const { return watching_; }
  Loss loss() const;
  // An X event SDL passed on (SDL_SYSWMEVENT): the window's DestroyNotify is a loss.
  void see(const SDL_SysWMmsg& message);
  // Waits for the answers to everything sent so far, so that their errors come while the watch
  // is on; nothing once the connection is lost.
  void sync();

private:
  const Sdl& sdl_;
  bool watching_ = false;
};

} // namespace vpc::window
