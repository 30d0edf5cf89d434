// The machine: its settings and power. Power-on builds every device from the settings; the
// program then runs on it until it ends, and power-off writes the last snapshot and closes the
// display. The program ends by PowerOff, thrown from wherever it stops.
#pragma once

#include "console.h"
#include "display/display.h"
#include "display/snapshot.h"
#include "glyphs/bitmap16.h"
#include "graphics.h"
#include "keyboard.h"
#include "keyscript.h"
#include "korva/host.h"
#include "korva/text_cells.h"
#include "memory.h"
#include "qj/qj.h"
#include "settings.h"
#include "vga.h"
#include "video_bios.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vpc {

// Thrown to end the program: unwinds to power-off with the exit status.
struct PowerOff {
  int status;
};

class Machine {
public:
  // OUT_FD: where the console's text goes. Throws SettingsError or ScriptError.
  explicit Machine(Settings settings, int out_fd = 1);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void interrupt(int number, Regs& r);
  int read_key_byte(); // DOS direct input; may throw PowerOff
  // Writes a snapshot to PATH; false, said on standard error, when it cannot be written.
  bool snapshot(const std::string& path);
  // A snapshot the settings or the key script asked for: when it cannot be written, a run that
  // would have ended with 0 ends with kSnapshotFailed.
  void requested_snapshot(const std::string& path);
  static constexpr int kSnapshotFailed = 4;
  // "typovarn", and the file the program edits once it has one open.
  std::string window_title() const;
  // The power-off work: the pending snapshot, the display closed, the console flushed.
  int power_off(int status);

  // Called when the program waits for a key and the script is used up; returns false when it
  // has no key to give. Lets in-process tests type one key at a time.
  std::function<bool(Keyboard&)> feed;

  const Settings settings;
  Memory memory;
  Vga vga;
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

private:
  bool powered_off_ = false;
  bool requested_snapshot_failed_ = false;
  int snapshots_taken_ = 0;
};

// The machine the seam of pc.h talks to; null when none is powered on.
Machine* current_machine();

// Power on with SETTINGS, run PROGRAM, power off; returns the exit status. A bad setting or key
// script ends with status 2 before the program starts.
int run_machine(const std::function<Settings()>& settings, int (*program)(), int out_fd = 1);

} // namespace vpc
