// Folders as the user reads them in messages and titles.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace vpc {

// FOLDER absolute and normalised, without a trailing separator (unless it is the root).
inline std::string absolute_folder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(folder, ec).lexically_normal();
  if (ec) return folder;
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p.string();
}

// NAME in FOLDER.
inline std::string in_folder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace vpc
