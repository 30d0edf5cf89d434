// Everything the machine needs from the platform it runs on, supplied by the back ends the build
// chooses (pc/CMakeLists.txt): posix/ with png/, sdl/ and terminal/ on the desktop, posix/ with
// png/, no_window/ and terminal/ without a window (no_terminal/ where the terminal's libraries
// are missing), web/ in a page, windows/ with png/ and sdl/ on Windows. The
// machine's core calls nothing else of them.
#pragma once

// The disk's CommitHook, a type alias, cannot be declared ahead; disk.h includes nothing more of
// the machine. A failure is carried by value.
#include "devices/disk.h"
#include "failures/failure.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vpc {
class Display;
enum class OutputEncoding;
enum class TerminalMode;
struct FileIdentity;
struct Frame;
class ProcessBackend;
class ScreenText;
struct ScriptItem;
struct Settings;
} // namespace vpc

namespace vpc::platform {

// Settings and key-script steps the platform cannot honour, refused at power-on as a bad value
// is: throws SettingsError or ScriptError. A page, which writes no files, refuses `snap:`.
void refuse_unsupported(const Settings& settings, std::span<const ScriptItem> script);

// The window: a desktop window, a page's canvas, or none in a build without one, at SCALE
// (VPC_SCALE; 0: the largest that fits). TITLE gives the window's title when it opens.
std::unique_ptr<Display> make_window(int scale, std::function<std::string()> title);

// The terminal the machine was started in as its display (VPC_DISPLAY=terminal): the screen as an
// image, or as TEXT's words where they were drawn, as MODE asks; in a build without one, a display
// that cannot open.
std::unique_ptr<Display> make_terminal(const ScreenText& text, TerminalMode mode);
// Whether a window asked for is better shown in the terminal: there is no desktop to show it on,
// standard input and output are a terminal, and the build can show the screen there.
bool terminal_instead_of_window();

// Snapshots: the screen as a palette PNG of the mode's size, pixel value = colour index, the
// palette holding each index's current DAC colour widened to 8 bits, written to FILE (open, empty).
Result<void> write_snapshot(const Frame& frame, std::FILE* file);

// The disk's commit hook; empty where a commit needs nothing beyond the host's own.
CommitHook make_commit_hook();

// Which file the open FD is, and its size; the failure (identify) when it cannot be told. Without
// asking for the file's times: on Linux that makes the next write take a fine-grained time stamp,
// and every commit after it the slower.
Result<FileIdentity> identify(int fd);
// The same of NAME in the folder open as ROOT, links followed.
Result<FileIdentity> identify_at(int root, const char* name);

// Holds bytes OFFSET to OFFSET + LENGTH - 1 of the open file FD for this open of it alone, against
// every other open that asks the same (an open file description's lock, so two opens in one
// process exclude each other too), waiting at most WAIT for another's hold to go. The failure
// (lock) has EAGAIN when another still holds them. Where the file system keeps no such locks,
// done: there is no other update to be told of.
Result<void> lock_bytes(int fd, uintmax_t offset, uintmax_t length, std::chrono::milliseconds wait);
// Lets them go again.
void unlock_bytes(int fd, uintmax_t offset, uintmax_t length);

// The processes: COMSPEC (the settings' interpreter) run in the disk's folder, open as FOLDER. An
// empty comspec means no interpreter.
std::unique_ptr<ProcessBackend> make_process_backend(const std::string& comspec, int folder);

// Makes FD, the console's standard output, take the console's bytes as they are (no line ends of
// the C library's own), and says the encoding its reader takes the console's text in: the
// codeset of the user's locale (asked for, not set), a console's code page, a page's UTF-8. Once,
// as the console starts.
OutputEncoding start_console_output(int fd);

// The value of the environment variable NAME as the platform has it, or null. A page gives its
// URL parameters for the settings it takes (settings_table, page_parameter).
const char* environment(const char* name);

// The machine's lines for a person in the user's language: start_translations and translate,
// declared with _() in messages/translation.h, which every file that writes a line includes.

// How many bytes of the calling thread's stack are left below the caller before it reaches the
// limit the platform sets, or SIZE_MAX where that cannot be told. Asked at every key read: cheap.
std::size_t stack_left();

// Gives the rest of the system a turn while the program waits for a key: between two polls of
// the display. A short sleep on the desktop; a page returns to the browser's event loop.
void yield();

// The run is over: the machine has powered off with STATUS. Natively this unwinds to the caller
// of the program (throws PowerOff), so a process can run machine after machine; a page ends its
// runtime. Does not return.
[[noreturn]] void end_run(int status);

} // namespace vpc::platform
