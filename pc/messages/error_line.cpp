#include "messages/error_line.h"

#include "platform.h"

#include <cstring>
#include <string>

namespace vpc {

void error_line(std::string_view line) {
  // Put together on the stack when it fits: the line that says memory ran out must not need any.
  char buffer[512];
  if (line.size() < sizeof buffer) {
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\n';
    platform::write_error({buffer, line.size() + 1});
    return;
  }
  std::string whole(line);
  whole += '\n';
  platform::write_error(whole);
}

} // namespace vpc
