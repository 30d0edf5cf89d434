// Destroys a window from a client that did not make it, as any client of the server may: the
// window goes away under its owner, whose connection stays up.
// Usage: destroy_window WINDOW-ID (decimal or 0x hex), with DISPLAY set.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: destroy_window WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "destroy_window: cannot open the display\n");
    return 1;
  }
  XDestroyWindow(display, std::strtoul(argv[1], nullptr, 0));
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
