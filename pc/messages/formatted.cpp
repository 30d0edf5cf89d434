#include "messages/formatted.h"

#include <cstdarg>
#include <cstdio>

namespace vpc {

std::string formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (size > 0) {
    out.resize(size_t(size) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(size_t(size));
  }
  va_end(again);
  return out;
}

} // namespace vpc
