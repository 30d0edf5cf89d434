// The program's whole view of the virtual PC: memory, ports, software interrupts, the keyboard,
// the console, DOS files and processes, and the graphics library. Everything else under pc/ is
// private to the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace vpc {

// The exit statuses of a run, the same for the program, the machine, its launcher and the page.
enum class ExitStatus : int {
  done = 0,            // the program ended as it meant to
  refused = 2,         // an argument, a setting or a key script was refused before it started
  keys_ran_out = 3,    // the key script ran out while the program waited for a key
  snapshot_failed = 4, // an output asked for (snapshot, console log, screen text) was not written
  failed = 5,          // the program's start or save failed, or the display was lost under it
};

// Registers of a software interrupt call. The 8-bit halves are views of the 16-bit registers.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  bool zf = false; // zero flag on return
  bool cf = false; // carry flag on return

  uint8_t ah() const { return ax >> 8; }
  uint8_t al() const { return ax & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
  void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
  void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
};

// Memory: the machine's 1 MiB, addressed as segment:offset.
uint8_t peekb(uint16_t segment, uint16_t offset);
uint16_t peekw(uint16_t segment, uint16_t offset);

// I/O ports.
void outp(uint16_t port, uint8_t value);

// Software interrupt: 10h video BIOS, 79h host system.
void intr(int number, Regs& regs);

// Keyboard, DOS function 07h: one byte, no echo, waits for a key; 0 precedes an extended key's
// scan code.
int dos_direct_input();

// The program's standard output. Unbuffered; display sequences reach the host at once.
FILE* con();

// DOS memory allocation: a block of conventional memory, or nullptr when none is left.
void* dos_alloc(size_t bytes);

// DOS files: open NAME in the machine's disk folder, found case-insensitively as DOS does.
FILE* dos_fopen(const char* name, const char* mode);
// Read up to SIZE bytes at OFFSET of an open file, by position (the stream's place and buffer
// are left alone). Returns the count read, short only at the end of the file, or -1.
long dos_read_at(FILE* fp, unsigned long offset, void* buffer, size_t size);
// Replace SIZE bytes at OFFSET of an open file in place and commit them. Writes nothing unless
// the file's name still names the file opened and the file already holds those bytes; a write
// or commit that fails puts the old bytes back. True when the new bytes are on disk.
bool dos_write_at(FILE* fp, unsigned long offset, const void* bytes, size_t size);

// Run one command line through the command interpreter (COMSPEC) in the disk folder and wait.
// Returns its exit status, or -1 when the interpreter could not be started.
int dos_system(const char* command);

// End the process with STATUS: the machine powers off. Does not return.
[[noreturn]] void dos_exit(int status);
[[noreturn]] inline void dos_exit(ExitStatus status) { dos_exit(int(status)); }

// The graphics library.
namespace gfx {
enum : int { DETECT = 0, EGAVGA = 9, HERCULES = 7 };      // driver numbers; VGA reports EGAVGA
enum : int { VGAHI = 2, EGAHI = 1, HERCMONOHI = 0 };      // modes
enum : int { ERR_NOT_DETECTED = -2, ERR_NO_DRIVER = -3 }; // start errors, left in the driver
void register_driver(int driver);
// Start graphics. DRIVER 0 auto-detects; on return it holds the driver or a negative error.
void start(int* driver, int* mode, const char* path);
void shutdown();
void set_color(int color);
void outline(int left, int top, int right, int bottom);
void set_fill_solid(int color);
void bar(int left, int top, int right, int bottom);
unsigned image_size(int left, int top, int right, int bottom);
void get_image(int left, int top, int right, int bottom, void* buffer);
void put_image(int left, int top, const void* buffer); // copy mode
} // namespace gfx

} // namespace vpc
