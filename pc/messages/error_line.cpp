#include "messages/error_line.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vpc {

void error_line(std::string_view line) {
  // Put together on the stack when it fits: the line that says memory ran out must not need any.
  char buffer[512];
  if (line.size() < sizeof buffer) {
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\n';
    std::fwrite(buffer, 1, line.size() + 1, stderr);
    return;
  }
  std::string whole(line);
  whole += '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
}

} // namespace vpc
