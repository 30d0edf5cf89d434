// Why a run of typovarn failed, in one English line for standard error. The program says only its
// DOS message; the cause comes from the machine's report at power-off, read against the program's
// exit status and what the program's file must hold.
#pragma once

#include "pc/run_report.h"
#include "program/fonts/settings_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace launcher {

// Where the settings record the program reads ends.
constexpr uintmax_t kRecordEnd = CFGPOS + CFGLEN;

// The line for REPORT, without "\n"; none when the run did not fail or the cause was told already.
std::optional<std::string> diagnose(const vpc::RunReport& report);
// The same for a run that opened the file for reading only (--show).
std::optional<std::string> diagnose_reading(const vpc::RunReport& report);

} // namespace launcher
