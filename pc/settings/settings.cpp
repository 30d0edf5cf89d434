#include "settings/settings.h"

#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"
#include "platform.h"
#include "settings/settings_file.h"

#include <array>
#include <cctype>
#include <strings.h>
#include <vector>

namespace vpc {
namespace {

constexpr std::array<SettingRow, 11> kSettings = {{
    {"VPC_DISPLAY", SettingKind::choice, "window|headless|terminal", false,
     [](Settings& s, std::string, int c) { s.display = DisplayKind(c); }},
    {"VPC_TERMINAL", SettingKind::choice, "auto|text|pixels", false,
     [](Settings& s, std::string, int c) { s.terminal = TerminalMode(c); }},
    {"VPC_ADAPTER", SettingKind::choice, "vga|ega|hercules", true,
     [](Settings& s, std::string, int c) { s.adapter = Adapter(c); }},
    {"VPC_HOST", SettingKind::choice, "on|off", true,
     [](Settings& s, std::string, int c) { s.host = c == 0; }},
    {"VPC_QJ", SettingKind::choice, "on|off", true,
     [](Settings& s, std::string, int c) { s.qj = c == 0; }},
    // TRANSLATORS: What VPC_KEYS takes, in --help: a key script, or @ and a file's name.
    {"VPC_KEYS", SettingKind::keys, N_("SCRIPT|@FILE"), true,
     [](Settings& s, std::string v, int) { s.keys = std::move(v); }},
    // TRANSLATORS: What a setting of a path takes, in --help ("VPC_SNAPSHOT=PATH").
    {"VPC_SNAPSHOT", SettingKind::path, N_("PATH"), false,
     [](Settings& s, std::string v, int) { s.snapshot = std::move(v); }},
    {"VPC_SCREEN_TEXT", SettingKind::path, N_("PATH"), false,
     [](Settings& s, std::string v, int) { s.screen_text = std::move(v); }},
    {"VPC_CONSOLE_LOG", SettingKind::path, N_("PATH"), false,
     [](Settings& s, std::string v, int) { s.console_log = std::move(v); }},
    {"VPC_SCALE", SettingKind::scale, "1..8", true,
     [](Settings& s, std::string v, int) { s.scale = v[0] - '0'; }},
    {"VPC_FONTMAP", SettingKind::path, N_("PATH"), false,
     [](Settings& s, std::string v, int) { s.fontmap = std::move(v); }},
}};

std::vector<std::string_view> choices_of(const SettingRow& row) {
  std::vector<std::string_view> out;
  std::string_view rest = row.usage;
  for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
    out.push_back(rest.substr(0, bar));
  out.push_back(rest);
  return out;
}

// What a refusal says is accepted: "vga, ega or hercules".
std::string accepted(const SettingRow& row) {
  switch (row.kind) {
  case SettingKind::choice: {
    const std::vector<std::string_view> words = choices_of(row);
    std::string out(words[0]);
    for (size_t i = 1; i + 1 < words.size(); ++i)
      // TRANSLATORS: A list of names or values, which stay as they are: "vga, ega" ...
      out = formatted(_("%s, %s"), out.c_str(), std::string(words[i]).c_str());
    // TRANSLATORS: ... and its last value: "vga, ega or hercules", "on or off".
    if (words.size() > 1)
      out = formatted(_("%s or %s"), out.c_str(), std::string(words.back()).c_str());
    return out;
  }
  // TRANSLATORS: What a setting accepts; ends "... is not accepted; use %s".
  case SettingKind::keys: return _("a key script or @FILE naming a readable file");
  case SettingKind::path: return _("a path");
  case SettingKind::scale: return _("a whole number 1 to 8");
  }
  return {};
}

[[noreturn]] void refuse(const SettingRow& row, const std::string& value) {
  // TRANSLATORS: A refused setting: its name, its value quoted, and what it accepts.
  throw SettingsError(formatted(_("%s=%s is not accepted; use %s"),
                                std::string(row.variable).c_str(), quote(value).c_str(),
                                accepted(row).c_str()));
}

void read_one(const SettingRow& row, const std::string& value, Settings& s) {
  switch (row.kind) {
  case SettingKind::choice: {
    // Like key names, the values are words of the machine's own, so case does not matter.
    const std::vector<std::string_view> words = choices_of(row);
    for (size_t i = 0; i < words.size(); ++i)
      if (words[i].size() == value.size() &&
          strncasecmp(value.c_str(), words[i].data(), value.size()) == 0)
        return row.store(s, value, int(i));
    refuse(row, value);
  }
  case SettingKind::keys: {
    if (value.empty() || value[0] != '@') return row.store(s, value, 0);
    Result<std::string> script = read_settings_file(value.substr(1));
    if (!script)
      throw settings_file_refused(std::string(row.variable) + "=" + quote(value), script.failure());
    return row.store(s, std::move(*script), 0);
  }
  case SettingKind::path:
    if (value.empty()) refuse(row, value);
    return row.store(s, value, 0);
  case SettingKind::scale:
    if (value.size() != 1 || value[0] < '1' || value[0] > '8') refuse(row, value);
    return row.store(s, value, 0);
  }
}

} // namespace

std::span<const SettingRow> settings_table() { return kSettings; }

std::string page_parameter(const SettingRow& row) {
  std::string name(row.variable.substr(row.variable.find('_') + 1));
  for (char& c : name)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string settings_usage(std::string_view indent, size_t width) {
  std::string out, line;
  for (const SettingRow& row : kSettings) {
    // The words of what a key script or a path is are the reader's; the choices are values.
    const bool words = row.kind == SettingKind::keys || row.kind == SettingKind::path;
    const std::string item = std::string(row.variable) + "=" +
                             (words ? _(std::string(row.usage).c_str()) : std::string(row.usage));
    if (!line.empty() && line.size() + 3 + item.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? std::string(indent) : std::string("   ")) + item;
  }
  return out + line;
}

Settings read_settings(const std::function<const char*(const char*)>& getenv) {
  Settings s;
  for (const SettingRow& row : kSettings)
    if (const char* v = getenv(std::string(row.variable).c_str())) read_one(row, v, s);
  // DOS's own variable, not one of ours: any value, an empty one meaning no interpreter.
  if (const char* v = getenv("COMSPEC")) s.comspec = v;
  return s;
}

Settings read_settings_from_environment() { return read_settings(platform::environment); }

} // namespace vpc
