// A page's environment: the settings a page takes (settings_table) are its URL parameters, asked
// of the page by name; everything else is the runtime's own environment, where the page puts
// COMSPEC.
#include "platform.h"
#include "settings/settings.h"

#include <cstdlib>
#include <emscripten.h>
#include <map>
#include <string>
#include <unistd.h>

namespace vpc::platform {
namespace {

// clang-format off
// The parameter's value written into OUT (SIZE bytes), and its length in bytes; -1 when the
// address has no such parameter.
EM_JS(int, page_setting, (const char* name, char* out, int size), {
  const value = Module.page.setting(UTF8ToString(name));
  if (value === null) return -1;
  if (size > 0) stringToUTF8(value, out, size);
  return lengthBytesUTF8(value);
});
// clang-format on

} // namespace

const char* environment(const char* name) {
  // Values live as long as the page's runtime, as an environment's do.
  static std::map<std::string, std::string> values;
  for (const SettingRow& row : settings_table()) {
    if (!row.page || row.variable != name) continue;
    const std::string parameter = page_parameter(row);
    const int size = page_setting(parameter.c_str(), nullptr, 0);
    if (size < 0) return nullptr;
    std::string value(size_t(size) + 1, '\0');
    page_setting(parameter.c_str(), value.data(), size + 1);
    value.resize(size_t(size));
    return (values[name] = std::move(value)).c_str();
  }
  // A setting a page does not take is not in its runtime's environment either.
  return std::getenv(name);
}

// A page's files are where the page put them, under absolute paths: there is no executable's
// folder.
std::string beside_executable(const std::string& path) { return path; }

// The runtime's own number, as emscripten gives it.
long process_id() { return long(getpid()); }

} // namespace vpc::platform
