// The one folder every built-in font is found under: the catalogue's fonts, their fallbacks and
// the text cells' bitmap fonts, each named by a path relative to it. A machine setting; the build
// gives its default (TYPOVARN_FONT_ROOT, /usr/share on Debian).
#pragma once

#include <string>
#include <string_view>

namespace vpc {

const std::string& builtin_font_root();

// RELATIVE (a built-in font's path) under ROOT.
std::string font_path(std::string_view root, std::string_view relative);

} // namespace vpc
