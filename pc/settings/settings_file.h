// Files that settings name (VPC_KEYS=@FILE, VPC_FONTMAP): read whole, but only regular files of a
// bounded size, so that a device or an endless file is refused before anything is allocated for
// it, and with every read checked.
#pragma once

#include "failures/failure.h"
#include "settings/settings.h"

#include <cstddef>
#include <string>

namespace vpc {

// The largest settings file read: far more than any key script or font map needs.
constexpr size_t kSettingsFileLimit = size_t(1) << 20;

// The bytes of PATH. The failure when PATH is not a regular file, is larger than
// kSettingsFileLimit (check, EFBIG, with its size when it said it), or cannot be read.
Result<std::string> read_settings_file(const std::string& path);

// The refusal of SETTING (as "VPC_KEYS='@PATH'", say) whose file could not be read for FAILURE.
SettingsError settings_file_refused(const std::string& setting, const Failure& failure);

} // namespace vpc
