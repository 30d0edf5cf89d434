// typovarn's launch: its command line taken, the machine powered on with the settings of the
// environment and the folder given, PROGRAM run on it, and the machine's report told as the
// cause of a failed run.
#pragma once

namespace vpc {
struct PrebuiltTable;
}

namespace launcher {

// ARGC and ARGV as main has them. Returns the exit status; a refused argument or setting ends
// with vpc::ExitStatus::refused before PROGRAM starts. PROGRAM itself gets no arguments.
// START_GLYPHS: the program's start-up screen rendered at build time, handed to the machine.
int run(int argc, const char* const* argv, int (*program)(),
        const vpc::PrebuiltTable& start_glyphs);

} // namespace launcher
