// Where the screen is shown: a desktop window, a web page, or nowhere (headless). The machine
// presents the framebuffer when the program waits for a key and polls the display for what the
// user did. A display never waits and never ends the run: the machine does both.
#pragma once

#include <memory>
#include <string>

namespace vpc {

class Keyboard;
class Vga;

// What a poll saw that the machine has to act on.
enum class DisplayEvent {
  none,     // nothing pending any more, or a keystroke went into the keyboard
  snapshot, // the user asked for a snapshot (Ctrl+F5)
  closed,   // the user closed the window or page: the machine powers off
  lost,     // the display went away under the run (why_lost says how): the run fails
};

class Display {
public:
  virtual ~Display() = default;
  // The graphics start: make a surface of WIDTH x HEIGHT visible. False, with WHY, when there is
  // no display to be had.
  virtual bool open(int width, int height, std::string& why) = 0;
  virtual void close() = 0;
  virtual void present(const Vga& vga) = 0;
  // Handles what is pending, without waiting, until a keystroke is in KEYS, an event for the
  // machine comes, or nothing is left. Keys of the display itself (Alt+Enter) are handled
  // here; keys go through the PC key table (pc_keys.h). Only called on an interactive display.
  virtual DisplayEvent poll(const Vga& vga, Keyboard& keys) = 0;
  virtual bool interactive() const = 0;
  // A command is about to run on the user's own terminal and screen: a display that holds them
  // gives them back first.
  virtual void before_command() {}
  // After poll said lost: how, as a clause for the machine's line.
  virtual std::string why_lost() const { return {}; }
};

std::unique_ptr<Display> make_headless_display();
// A display that cannot open, saying WHY: what a build without the one asked for has.
std::unique_ptr<Display> make_unavailable_display(std::string why);

} // namespace vpc
