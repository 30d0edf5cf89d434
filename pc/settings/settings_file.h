// Files that settings name (VPC_KEYS=@FILE, VPC_FONTMAP): read whole, but only regular files of a
// bounded size, so that a device or an endless file is refused before anything is allocated for
// it, and with every read checked.
#pragma once

#include <cstddef>
#include <string>

namespace vpc {

// The largest settings file read: far more than any key script or font map needs.
constexpr size_t kSettingsFileLimit = size_t(1) << 20;

// The bytes of PATH. Throws SettingsError naming SETTING (as "VPC_KEYS='@PATH'", say) when PATH
// is not a regular file, is larger than kSettingsFileLimit, or cannot be read.
std::string read_settings_file(const std::string& setting, const std::string& path);

} // namespace vpc
