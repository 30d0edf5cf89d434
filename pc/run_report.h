// What the devices know of a run when the machine powers off: the settings that took a part of
// the PC away, how the graphics start went, the disk's last failure and the file it opened, and
// the command interpreter's failure. The machine gives it to its launcher, which tells the cause.
#pragma once

#include "devices/adapter.h"
#include "devices/disk.h"
#include "failures/failure.h"
#include "settings/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vpc {

struct RunReport {
  int status = 0; // the program's exit status
  bool host = true, qj = true;
  Adapter adapter = Adapter::vga;
  bool graphics_tried = false; // the program asked for graphics
  bool display_failed = false; // and there was no display, which was said then
  bool display_lost = false;   // the display went away during the run, which was said then
  std::string folder;          // the disk's folder, absolute
  std::optional<Failure> disk_failure;
  std::optional<std::string> opened;    // the name the program's file was found under
  std::optional<uintmax_t> opened_size; // its size in bytes
  std::optional<int> interpreter_error; // an errno value: the command interpreter did not start
  std::string comspec;
};

} // namespace vpc
