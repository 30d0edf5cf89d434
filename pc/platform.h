// Everything the machine needs from the platform it runs on, supplied by the back ends the build
// chooses (pc/CMakeLists.txt): posix/ with sdl/ on the desktop, posix/ with headless/ without a
// window, web/ in a page. The machine's core calls nothing else of them.
#pragma once

#include "devices/disk.h"
#include "devices/processes.h"
#include "devices/vga.h"
#include "displays/display.h"
#include "displays/frame.h"
#include "files/file_identity.h"
#include "settings/keyscript.h"
#include "settings/settings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vpc::platform {

// Settings and key-script steps the platform cannot honour, refused at power-on as a bad value
// is: throws SettingsError or ScriptError. A page, which writes no files, refuses `snap:`.
void refuse_unsupported(const Settings& settings, std::span<const ScriptItem> script);

// The window: a desktop window, a page's canvas, or none in a build without one. TITLE gives the
// window's title when it opens.
std::unique_ptr<Display> make_window(const Settings& settings, std::function<std::string()> title);

// Snapshots: the screen as a palette PNG of the mode's size, pixel value = colour index, the
// palette holding each index's current DAC colour widened to 8 bits, written to FILE (open, empty).
// False, with the system's reason in WHY, when it could not be written.
bool write_snapshot(const Frame& frame, std::FILE* file, std::string& why);

// The disk's commit hook; empty where a commit needs nothing beyond the host's own.
CommitHook make_commit_hook();

// Which file the open FD is, and its size; false with errno set when it cannot be told. Without
// asking for the file's times: on Linux that makes the next write take a fine-grained time stamp,
// and every commit after it the slower.
bool identify(int fd, FileIdentity& out);
// The same of NAME in the folder open as ROOT, links followed.
bool identify_at(int root, const char* name, FileIdentity& out);

// Holds bytes OFFSET to OFFSET + LENGTH - 1 of the open file FD for this open of it alone, against
// every other open that asks the same (an open file description's lock, so two opens in one
// process exclude each other too), waiting at most WAIT for another's hold to go. Returns 0, EAGAIN
// when another still holds them, or an errno value. Where the file system keeps no such locks,
// 0: there is no other update to be told of.
int lock_bytes(int fd, uintmax_t offset, uintmax_t length, std::chrono::milliseconds wait);
// Lets them go again.
void unlock_bytes(int fd, uintmax_t offset, uintmax_t length);

// The processes: SETTINGS.comspec run in the disk's folder, open as FOLDER. An empty comspec
// means no interpreter.
std::unique_ptr<ProcessBackend> make_process_backend(const Settings& settings, int folder);

// The value of the environment variable NAME as the platform has it, or null. A page gives its
// URL parameters for the settings it takes (settings_table, page_parameter).
const char* environment(const char* name);

// The machine's lines for a person in the user's language (translation.h's _()), from the message
// catalogue DOMAIN that the launcher names. Once, at start, before the first line is written: the
// language of LC_MESSAGES and LANGUAGE; numbers, character classes and the file's bytes stay in
// the C locale.
void start_translations(const char* domain);
// MSGID's translation, or MSGID itself.
const char* translate(const char* msgid) __attribute__((format_arg(1)));
// UTF8 in the codeset of the user's locale (asked for, not set), as a line of the program's own
// text is written for them: the same under a UTF-8 locale, and where the codeset is ASCII, which
// holds no hanzi, or has no converter; a character the codeset lacks becomes '?'.
std::string in_user_codeset(std::string_view utf8);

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
