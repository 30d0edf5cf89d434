// Folders as the user reads them in messages and titles.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace vpc {

// The current folder by the name the kernel gives it; "." when it gives none (a path longer than
// it names, a folder removed). Never a path normalised as text, which a link would belie.
inline std::string current_folder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}

// NAME in FOLDER.
inline std::string in_folder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace vpc
