// typovarn's command line, taken before the machine powers on: `typovarn [PATH]`, `--show
// [--json] [PATH]`, `--help`, `--version`. PATH is the folder to start in, or the file ZEL.COM (in
// any case) in it. The program itself never sees an argument.
#pragma once

#include "pc/devices/disk.h"
#include "program/fonts/settings_record.h"

#include <span>
#include <string>

namespace launcher {

// The file the program edits: where the program looks, and what no output of the machine may
// replace.
inline constexpr const char* kProgramFile = ZELNAME;

struct CommandLine {
  enum class Action { run, show, help, version, refuse };
  Action action = Action::run;
  // run, show: the folder the program starts in (or whose ZEL.COM is shown), open (found once, as
  // the kernel resolves the path), and its name for messages: as the user gave it, or the
  // current folder's own.
  vpc::Folder opened;
  std::string folder;
  std::string message; // refuse: one line for standard error, without the newline
  bool json = false;   // show: as JSON
};

// ARGS excludes the program's own name. Looks PATH up in the file system and opens its folder.
CommandLine parse_command_line(std::span<const char* const> args);

// The text of --help and of --version, each ending in a newline.
std::string help_text();
std::string version_text();

} // namespace launcher
