// Text for a script as a JSON string: between double quotes, with quotes, backslashes and control
// characters escaped; UTF-8 passes as it is.
#pragma once

#include <string>
#include <string_view>

namespace vpc {

std::string json_quoted(std::string_view text);

} // namespace vpc
