// A line for the user on standard error, written through stdio in one piece and started with the
// name its launcher gave the lines ("typovarn: ..."). Not through C++ streams: they would bring
// their locales into the page's code, downloaded and compiled at every visit.
#pragma once

#include <string_view>

namespace vpc {

// The name every later line starts with, followed by ": "; empty: none. Given once, by whoever
// starts the machine, before its first line.
void name_lines(std::string_view name);
// The name the lines start with, as given; empty when none was.
std::string_view line_name();

// LINE and its newline, after the name, as one write.
void error_line(std::string_view line);

} // namespace vpc
