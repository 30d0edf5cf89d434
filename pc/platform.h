// What the machine needs from the platform it runs on, one function each, supplied by the
// back end the build chooses (pc/posix/ on the desktop and headless).
#pragma once

namespace vpc::platform {

// Gives the rest of the system a turn while the program waits for a key: between two polls of
// the display. A short sleep on the desktop; a page returns to the browser's event loop.
void yield();

// The run is over: the machine has powered off with STATUS. Natively this unwinds to the caller
// of the program (throws PowerOff), so a process can run machine after machine; a page ends its
// runtime. Does not return.
[[noreturn]] void end_run(int status);

} // namespace vpc::platform
