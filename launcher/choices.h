// The program's four choices and its catalogue as JSON fields, read from its own records
// (MAINMENU, SUBMENU): for --show and for the page's list of choices beside the screen.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// The program's TEXT without the spaces around it (its labels are padded for the list's bar).
std::string_view trimmed(const char* text);
// The program's GB2312 TEXT as UTF-8, trimmed.
std::string utf8(const char* text);

// SLOT's typeface (the style list's order, 宋 仿 黑 楷) as JSON fields without braces:
// "typeface", then BETWEEN (more fields, each after a comma), then "font" and "library".
std::string choice_fields(int slot, const std::string& between = {});

// The program's choices now, for the page: {"typefaces":[{typeface,font,library}...],
// "libraries":[{font,library}...]}, the font list's entries in its order; both empty before the
// program has filled its catalogue.
std::string choices_json();

} // namespace launcher
