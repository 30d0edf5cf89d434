// The machine's own output files (snapshots, the console log): opened without hanging on a FIFO,
// and never landing on a file the settings keep: not on the same file by device and inode, nor by
// the name a new file would get.
#pragma once

#include "keyscript.h"
#include "settings.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>

namespace vpc {

// The kept name (of SETTINGS.kept, in SETTINGS.disk_root) that writing PATH would replace or
// create; none when it would touch none of them.
std::optional<std::string> kept_file_at(const Settings& settings, const std::string& path);

// Throws SettingsError for the first output the settings or SCRIPT name that would land on a kept
// file.
void check_outputs(const Settings& settings, std::span<const ScriptItem> script);

// PATH created or emptied for writing. Not blocking on a FIFO without a reader: that is an output
// that cannot be written. Null, with errno set, when it cannot be opened.
std::FILE* open_output(const std::string& path);

} // namespace vpc
