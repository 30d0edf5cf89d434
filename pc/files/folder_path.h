// Folders as the user reads them in messages and titles, and paths as the C++ library takes them.
#pragma once

#include "platform.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vpc {

// PATH (UTF-8, as the machine keeps every path) as a filesystem path, and a filesystem path as
// UTF-8: a plain char string would be read in the C library's locale where paths are wide.
inline std::filesystem::path host_path(std::string_view path) {
  return std::u8string_view(reinterpret_cast<const char8_t*>(path.data()), path.size());
}
inline std::string utf8_path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// The current folder by the name the kernel gives it; "." when it gives none (a path longer than
// it names, a folder removed). Never a path normalised as text, which a link would belie.
inline std::string current_folder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : utf8_path(here);
}

// NAME in FOLDER.
inline std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty() || platform::is_separator(folder.back())) return folder + name;
  return folder + platform::separator() + name;
}

} // namespace vpc
