// Where the screen is shown: a desktop window, or nowhere (headless). The machine presents the
// framebuffer when the program waits for a key; a window also turns its input into keystrokes.
#pragma once

#include "../keyboard.h"
#include "../settings.h"
#include "../vga.h"

#include <functional>
#include <memory>
#include <string>

namespace vpc {

class Display {
public:
  virtual ~Display() = default;
  // The graphics start: make a surface of WIDTH x HEIGHT visible. False, with WHY, when there is
  // no display to be had.
  virtual bool open(int width, int height, std::string& why) = 0;
  virtual void close() = 0;
  virtual void present(const Vga& vga) = 0;
  // Waits until at least one keystroke is in KEYS. Throws PowerOff{0} when the user closes the
  // window. Only called on an interactive display.
  virtual void wait_for_keys(const Vga& vga, Keyboard& keys) = 0;
  virtual bool interactive() const = 0;
};

std::unique_ptr<Display> make_headless_display();
// SNAPSHOT is called when the user asks for a snapshot (Ctrl+F5); TITLE gives the window's title
// when it opens.
std::unique_ptr<Display> make_window_display(const Settings& settings,
                                             std::function<void()> snapshot,
                                             std::function<std::string()> title);

} // namespace vpc
