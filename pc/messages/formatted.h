// A message line put together from a printf format, so that a translation sees the whole line
// (pc/messages/translation.h) and may reorder its parts (%1$s).
#pragma once

#include <string>

namespace vpc {

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace vpc
