#include "messages/error_line.h"

#include "platform.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vpc {
namespace {

// Fixed room: the line that says memory ran out must need none, its name included.
char g_name[64];
size_t g_name_size = 0;

} // namespace

void name_lines(std::string_view name) {
  g_name_size = std::min(name.size(), sizeof g_name);
  std::memcpy(g_name, name.data(), g_name_size);
}

std::string_view line_name() { return {g_name, g_name_size}; }

void error_line(std::string_view line) {
  const std::string_view name = line_name(), between = name.empty() ? "" : ": ";
  // Put together on the stack when it fits: the line that says memory ran out must not need any.
  char buffer[512];
  const size_t size = name.size() + between.size() + line.size() + 1;
  if (size <= sizeof buffer) {
    char* at = buffer;
    for (const std::string_view part : {name, between, line}) {
      std::memcpy(at, part.data(), part.size());
      at += part.size();
    }
    *at = '\n';
    platform::write_error({buffer, size});
    return;
  }
  std::string whole = std::string(name) + std::string(between) + std::string(line) + "\n";
  platform::write_error(whole);
}

} // namespace vpc
