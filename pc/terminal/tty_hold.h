// The terminal held for the screen: its modes saved and changed (no echo, keys as they come, the
// alternate screen, the cursor hidden), the process's standard output (and standard error, when
// it is the same terminal) kept in a file meanwhile, and all of it given back on every way out: a
// close, the process's exit, a signal that ends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT). A stop
// (SIGTSTP) gives the terminal back until the process goes on; a resize or a continue asks for the
// screen anew. One hold at a time.
#pragma once

#include <cstddef>
#include <string>

namespace vpc::terminal {

// Takes the terminal of standard input and output; false, with WHY, when they are not one.
bool hold(std::string& why);
// Where the screen is written while held: the terminal standard output was.
int screen_fd();
// Writes SIZE bytes from DATA there, all of them unless the terminal fails.
void write_screen(const char* data, size_t size);
// The terminal's modes as they were, then what standard output and error were given meanwhile,
// written to it as it came. Nothing when not held. Safe in a signal handler, and allocates nothing.
void give_back();
// Whether the screen must be drawn anew (it was resized, or the process went on after a stop)
// since last asked.
bool redraw_wanted();

} // namespace vpc::terminal
