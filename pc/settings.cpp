#include "settings.h"

#include "quoted.h"
#include "settings_file.h"

#include <cstdlib>
#include <strings.h>

namespace vpc {
namespace {

[[noreturn]] void refuse(const char* name, const std::string& value, const char* accepted) {
  throw SettingsError(std::string(name) + "=" + quote(value) + " is not accepted; use " + accepted);
}

template <typename T, size_t N>
T choose(const char* name, const char* value, const std::pair<const char*, T> (&choices)[N],
         const char* accepted) {
  // Like key names, the values are words of the machine's own, so case does not matter.
  for (const auto& [text, v] : choices)
    if (strcasecmp(value, text) == 0) return v;
  refuse(name, value, accepted);
}

} // namespace

Settings read_settings(const std::function<const char*(const char*)>& getenv) {
  Settings s;
  if (const char* v = getenv("VPC_DISPLAY"))
    s.display = choose(
        "VPC_DISPLAY", v,
        {std::pair{"window", DisplayKind::window}, std::pair{"headless", DisplayKind::headless}},
        "window or headless");
  if (const char* v = getenv("VPC_ADAPTER"))
    s.adapter = choose("VPC_ADAPTER", v,
                       {std::pair{"vga", Adapter::vga}, std::pair{"ega", Adapter::ega},
                        std::pair{"hercules", Adapter::hercules}},
                       "vga, ega or hercules");
  if (const char* v = getenv("VPC_HOST"))
    s.host = choose("VPC_HOST", v, {std::pair{"on", true}, std::pair{"off", false}}, "on or off");
  if (const char* v = getenv("VPC_QJ"))
    s.qj = choose("VPC_QJ", v, {std::pair{"on", true}, std::pair{"off", false}}, "on or off");
  if (const char* v = getenv("VPC_KEYS")) {
    s.keys = v;
    if (!s.keys.empty() && s.keys[0] == '@') {
      s.keys = read_settings_file("VPC_KEYS=" + quote(v), s.keys.substr(1));
    }
  }
  auto path = [&](const char* name) -> std::optional<std::string> {
    const char* v = getenv(name);
    if (!v) return std::nullopt;
    if (!*v) refuse(name, v, "a path");
    return std::string(v);
  };
  s.snapshot = path("VPC_SNAPSHOT");
  s.console_log = path("VPC_CONSOLE_LOG");
  s.fontmap = path("VPC_FONTMAP");
  if (const char* v = getenv("VPC_SCALE")) {
    std::string t = v;
    if (t.size() != 1 || t[0] < '1' || t[0] > '8') refuse("VPC_SCALE", t, "a whole number 1 to 8");
    s.scale = t[0] - '0';
  }
  // DOS's own variable, not one of ours: any value, an empty one meaning no interpreter.
  if (const char* v = getenv("COMSPEC")) s.comspec = v;
  return s;
}

Settings read_settings_from_environment() {
  return read_settings([](const char* name) { return std::getenv(name); });
}

} // namespace vpc
