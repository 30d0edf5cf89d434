// A message line put together from a printf format, so that a translation sees the whole line
// (pc/messages/translation.h) and may reorder its parts (%1$s).
#pragma once

#include <string>

namespace vpc {

// Checked as the printf the machine links formats (VPC_PRINTF_FORMAT, pc/CMakeLists.txt).
std::string formatted(const char* format, ...) __attribute__((format(VPC_PRINTF_FORMAT, 1, 2)));

} // namespace vpc
