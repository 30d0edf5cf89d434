#include "glyphs/font_root.h"

#include "platform.h"

#ifndef TYPOVARN_FONT_ROOT
#error "the build gives TYPOVARN_FONT_ROOT"
#endif

namespace vpc {

const std::string& builtin_font_root() {
  // A relative root is the package's own, beside the executable (fonts\ on Windows).
  static const std::string root = platform::beside_executable(TYPOVARN_FONT_ROOT);
  return root;
}

std::string font_path(std::string_view root, std::string_view relative) {
  // Plain joining: start-up builds every catalogue path, and a filesystem::path costs ten times.
  std::string path(root);
  if (!path.empty() && path.back() != '/') path += '/';
  path += relative;
  return path;
}

} // namespace vpc
