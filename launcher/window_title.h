// The window's title: "typovarn", and the file the program edits once it has one open.
#pragma once

#include "pc/run_report.h"

#include <string>

namespace launcher {

std::string window_title(const vpc::RunReport& report);

} // namespace launcher
