// Names and tokens from outside (folders, paths, key tokens, setting values) as messages quote
// them: between single quotes, with control characters and bytes that are not UTF-8 shown as
// escapes (\e, \n, \t, \\, \xff), so that nothing in a name can steer the terminal. A backslash
// that separates the host's paths (Windows') is shown as it is.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vpc {

// TEXT escaped, without quotes.
std::string escaped(std::string_view text);
// TEXT escaped, between single quotes.
std::string quote(std::string_view text);
// NAMES escaped, each after the first after the language's separator (", ", or Chinese "、").
std::string escaped_list(std::span<const std::string> names);

} // namespace vpc
