// The native end of a run (platform::end_run): thrown from wherever the program stops, it unwinds
// to run_machine with the exit status, so that one process can run machine after machine.
#pragma once

namespace vpc {

struct PowerOff {
  int status;
};

} // namespace vpc
