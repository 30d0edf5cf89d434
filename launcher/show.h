// typovarn --show: the four choices a ZEL.COM holds, in words, read as the program reads them at
// start-up (its own catalogue filled, its own READCFG) on a machine that draws nothing and takes
// no setting, with the file opened for reading only. Nothing is written anywhere.
#pragma once

#include "launcher/command_line.h"

namespace launcher {

// The choices of the ZEL.COM in LINE's folder on standard output, a typeface a line in the style
// list's order (宋 仿 黑 楷), in the user's language and codeset, or as one line of JSON when
// LINE.json. Returns 0, or vpc::ExitStatus::failed with the cause on standard error when the file
// cannot be read.
int show(const CommandLine& line);

} // namespace launcher
