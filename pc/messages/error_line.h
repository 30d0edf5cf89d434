// A line for the user on standard error, written through stdio in one piece. Not through C++
// streams: they would bring their locales into the page's code, downloaded and compiled at every
// visit.
#pragma once

#include <string_view>

namespace vpc {

// LINE and its newline, as one write.
void error_line(std::string_view line);

} // namespace vpc
