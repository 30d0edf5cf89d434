#include "font_root.h"

#include <filesystem>

#ifndef TYPOVARN_FONT_ROOT
#error "the build gives TYPOVARN_FONT_ROOT"
#endif

namespace vpc {

const std::string& builtin_font_root() {
  static const std::string root = TYPOVARN_FONT_ROOT;
  return root;
}

std::string font_path(std::string_view root, std::string_view relative) {
  return (std::filesystem::path(root) / relative).string();
}

} // namespace vpc
