#include "error_line.h"

#include <cstdio>
#include <string>

namespace vpc {

void error_line(std::string_view line) {
  std::string whole(line);
  whole += '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
}

} // namespace vpc
