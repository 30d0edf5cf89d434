// The machine's face to the launcher that starts it: the settings to power on with, the program
// to run, and two questions the machine asks about the run without knowing the program (the
// window's title, the cause of a failed run), each answered from the run report.
#pragma once

#include "run_report.h"

#include <functional>
#include <optional>
#include <string>

namespace vpc {

struct Settings;

struct LaunchHooks {
  // The window's title when it opens; none: "typovarn".
  std::function<std::string(const RunReport&)> title;
  // The line for standard error at power-off, if the run failed for a cause worth telling.
  std::function<std::optional<std::string>(const RunReport&)> diagnose;
};

// Power on with SETTINGS, run PROGRAM, power off; returns the exit status. A bad setting or key
// script ends with ExitStatus::refused before the program starts.
int run_machine(const std::function<Settings()>& settings, int (*program)(), int out_fd = 1,
                LaunchHooks hooks = {});

} // namespace vpc
