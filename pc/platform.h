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
#include "files/file_identity.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vpc {
class Display;
enum class OutputEncoding;
enum class TerminalMode;
struct Frame;
class ProcessBackend;
class ScreenText;
struct ScriptItem;
struct Settings;
} // namespace vpc

namespace vpc::platform {

// ---- The host's files, as descriptors: the C library's own, a folder's too. Every one the machine
// opens is its own alone: no process it starts (F3's) inherits it. No open waits on what stands at
// a name (a FIFO's writer, a terminal's line), and a new file gets the user's default permissions.
// Paths and names are UTF-8. What fails leaves its errno value (failures/failure.h): a Result's
// failure, or errno where a call answers as POSIX's does (-1).

// How a file is opened: fopen's modes, as flags.
struct OpenMode {
  bool read = false, write = false;
  bool create = false;    // made when missing
  bool exclusive = false; // with create: made, never opened
  bool truncate = false, append = false;
};

// What a file is, which file it is (its size too) and when it last changed.
struct FileStatus {
  FileKind kind;
  FileIdentity identity;
  int64_t changed_ns; // the time of its last change, in nanoseconds of the host's clock
};

// A folder opened to list it and find names in it (list), or only to reach the names in it (reach:
// one the user may not read, an output's).
enum class FolderUse { list, reach };
Result<int> open_folder(const std::string& path, FolderUse use);
// The file at PATH, for reading (a settings file, a font).
Result<int> open_file(const std::string& path);
// NAME in the folder open as FOLDER.
Result<int> open_at(int folder, const char* name, OpenMode mode);
// The names in the folder open as FOLDER, in the host's order.
Result<std::vector<std::string>> folder_names(int folder);

// What FD is; NAME in FOLDER, through a link to what it leads to or not; PATH, links followed.
Result<FileStatus> status(int fd);
Result<FileStatus> status_at(int folder, const char* name, bool follow_links);
Result<FileStatus> status_of(const std::string& path);

// Makes FD, opened without waiting, wait on its reads and writes as a file's do.
Result<void> unblock(int fd);

// As POSIX's calls of these names: -1 and errno when they fail. The positional ones leave the
// descriptor's place where it was.
ssize_t read(int fd, void* buffer, size_t size);
ssize_t write(int fd, const void* buffer, size_t size);
ssize_t read_at(int fd, void* buffer, size_t size, uintmax_t offset);
ssize_t write_at(int fd, const void* buffer, size_t size, uintmax_t offset);
int64_t seek(int fd, int64_t offset, int whence);
// The file's bytes committed to the disk.
int sync(int fd);
int truncate(int fd, uintmax_t size);
// Closed, whatever it answers: a failed close is never tried again.
int close(int fd);

// A stdio stream on the open file FD (closed with it), MODE as for fopen.
std::FILE* stream_of(int fd, const char* mode);

// A stdio stream whose bytes are CALLS's, on COOKIE: the disk's streams, which keep the cause of
// every failure, on their open file FD; the console's, write-only, with no file (FD -1). Where the
// C library has such streams the calls are made as the program makes its own. Where it has none,
// the program's reads, writes and seeks of a file are the C library's own, on a second descriptor
// of the file; what it wrote to the console reaches CALLS.write, and a file's close CALLS.close,
// when settle_streams next runs. Null, with errno, when it cannot be made.
struct StreamCalls {
  ssize_t (*read)(void* cookie, char* buffer, size_t size) = nullptr;
  ssize_t (*write)(void* cookie, const char* buffer, size_t size) = nullptr;
  int (*seek)(void* cookie, int64_t* offset, int whence) = nullptr;
  int (*close)(void* cookie) = nullptr;
};
std::FILE* open_stream(void* cookie, int fd, const char* mode, const StreamCalls& calls);
// Closes STREAM, one of open_stream's, once what was written to it has reached its calls.
void close_stream(std::FILE* stream);
// Whether any stream has work for settle_streams: read at every call the program makes.
inline bool streams_to_settle = false;
// Hands the calls what the program did through the C library since it last called in.
void settle_streams();

// Whether C is a separator of a path's parts ('/', and '\\' on Windows); the one to put between
// two.
bool is_separator(char c);
char separator();

// Opens the null device on each of the standard descriptors (0, 1, 2) that is closed, so that no
// file opened later takes its number and with it the lines meant for the terminal; false when one
// could not be, which leaves running unsafe. Called before anything else is opened.
bool open_standard_descriptors();
// BYTES (UTF-8 lines) on standard error, as one write: in the console's code page where standard
// error is a console that takes another. Allocates nothing for a short line.
void write_error(std::string_view bytes);
// A write past a file-size limit (ulimit -f) fails with EFBIG, which a save reports, rather than
// ending the process halfway through it without a word.
void keep_writes_past_size_limits();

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

// PATH taken beside the running executable, in the folder it is in, when it is relative (an
// unpacked package's own files: its fonts); as it is when it is absolute, or where no executable
// can be told.
std::string beside_executable(const std::string& path);

// This process's number, as the host's tools show it (a snapshot's name has it).
long process_id();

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
