// The machine: its settings and power. Power-on builds every device from the settings; the
// program then runs on it until it ends, and power-off writes the last snapshot and screen text
// and closes the display. The program ends through end_run, from wherever it stops; natively that
// throws PowerOff, which run_machine catches (platform.h).
#pragma once

#include "devices/console.h"
#include "devices/disk.h"
#include "devices/graphics.h"
#include "devices/keyboard.h"
#include "devices/memory.h"
#include "devices/ports.h"
#include "devices/processes.h"
#include "devices/vga.h"
#include "devices/video_bios.h"
#include "files/outputs.h"
#include "glyphs/bitmap16.h"
#include "korva/host.h"
#include "korva/text_cells.h"
#include "machine/power_off.h"
#include "run_machine.h"
#include "run_report.h"
#include "screen_text/screen_text.h"
#include "settings/keyscript.h"
#include "settings/settings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vpc {

class Display;
class ProcessBackend;
struct Regs;
namespace qj {
class SpecialDisplay;
}

class Machine {
public:
  // OUT_FD: where the console's text goes. Throws SettingsError or ScriptError.
  explicit Machine(Settings settings, int out_fd = 1);
  // The same on DISPLAY instead of the one the settings name (null: that one).
  Machine(Settings settings, int out_fd, std::unique_ptr<Display> display);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void interrupt(int number, Regs& r);
  int read_key_byte(); // DOS direct input; ends the run when no key can come
  // Powers off with STATUS and ends the run (platform::end_run). Does not return.
  [[noreturn]] void end_run(int status);
  // Writes a snapshot to PATH; false, said on standard error, when it cannot be written.
  bool snapshot(const std::string& path);
  // Writes the screen's text to PATH (screen_text/text_lines.h); false, said on standard error,
  // when it cannot be written.
  bool write_screen_text(const std::string& path);
  // A snapshot or the screen's text the settings or the key script asked for: when it cannot be
  // written, a run that would have ended with 0 ends with ExitStatus::snapshot_failed.
  void requested_snapshot(const std::string& path);
  void requested_screen_text(const std::string& path);
  // The program ran out of memory: power-off says so instead of a diagnosis.
  void out_of_memory() { stop_ = Stop::out_of_memory; }
  // The power-off work: the pending snapshot and screen text, the display closed, the console
  // flushed, and the cause of a failed run on standard error. Returns the run's exit status, which
  // is STATUS unless a requested output failed, or failed when memory ran out on the way; called
  // again, the same.
  int power_off(int status);
  // What the devices know of the run that ended with STATUS, for its diagnosis.
  RunReport report(int status) const;
  // The window's title, as the launcher's hook makes it from the report.
  std::string window_title() const;

  // What the launcher tells of the run (run_machine.h).
  LaunchHooks hooks;

  // Called when the program waits for a key and the script is used up; returns false when it
  // has no key to give. Lets in-process tests type one key at a time.
  std::function<bool(Keyboard&)> feed;
  // Called between two polls of an interactive display that brought no key: platform::yield.
  std::function<void()> yield;

  const Settings settings;
  Disk disk;
  OutputGuard outputs; // the machine's own files, kept off the files the settings keep
  Memory memory;
  Ports ports; // what each device answers on the I/O ports
  Vga vga;
  ScreenText screen_text; // what the drawers below draw as text
  Keyboard keyboard;
  std::vector<ScriptItem> script;
  size_t script_position = 0;
  std::unique_ptr<Display> display;
  Graphics graphics;
  Bitmap16 bitmap16;
  TextCells cells;
  VideoBios bios;
  korva::Host host;
  std::unique_ptr<qj::SpecialDisplay> qj;
  Console console;
  std::unique_ptr<ProcessBackend> processes;

private:
  int shut_down(int status);
  void say_stop();
  // The outputs asked for where graphics shut down: the snapshot, the screen's text.
  void last_outputs();
  // Writes an output to PATH through WRITE; false, said on standard error
  // through FAILED (a format taking the path and why), when it cannot be written.
  bool write_output(const std::string& path, const char* failed,
                    const std::function<Result<void>(std::FILE* file)>& write);

  bool powered_off_ = false;
  int exit_status_ = 0;
  bool requested_output_failed_ = false;
  bool display_lost_ = false;
  // Why the machine stopped the run, said at power-off instead of a diagnosis.
  enum class Stop { none, out_of_memory, stack } stop_ = Stop::none;
  bool stop_said_ = false;
  int snapshots_taken_ = 0;
};

// The machine the seam of pc.h talks to; null when none is powered on.
Machine* current_machine();

// Powers a machine on with SETTINGS into MACHINE and returns 0, or leaves it null and returns
// ExitStatus::refused, with a line on standard error, for a bad setting or key script. Kept out of
// line, with a plain name: it is the one function where a page's build catches exceptions
// (pc/CMakeLists.txt), so that the waits under the program's run never cross a catching frame.
extern "C" [[gnu::noinline]] int vpc_power_on(const std::function<Settings()>& settings, int out_fd,
                                              std::unique_ptr<Machine>& machine);

} // namespace vpc
