// Machine settings: read once from the environment at power-on. A value outside its list is
// refused with a message that names the variable, the value and what is accepted. One table
// (settings_table) holds every setting: the reading, the refusals, the help's lines and the
// page's URL parameters are all made from it.
#pragma once

#include "devices/adapter.h"
#include "files/unique_fd.h"
#include "glyphs/font_root.h"
#include "settings/settings_error.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

struct PrebuiltTable;

// A window, none, or the terminal the machine was started in.
enum class DisplayKind { window, headless, terminal };
// How the terminal shows the screen: as an image where it can show one, else in words; always in
// words; as an image, in words where it cannot.
enum class TerminalMode { automatic, text, pixels };

struct Settings {
  DisplayKind display = DisplayKind::window;
  TerminalMode terminal = TerminalMode::automatic;
  Adapter adapter = Adapter::vga;
  bool host = true; // the host system is resident
  bool qj = true;   // the special-display program is loaded
  std::string keys; // key script text (already read when given as @FILE)
  std::optional<std::string> snapshot;
  std::optional<std::string> console_log;
  int scale = 0; // 0: largest that fits
  std::optional<std::string> fontmap;
  std::optional<std::string> screen_text; // the screen's text, written where a snapshot would be
  std::string disk_root = ".";            // the folder the DOS disk is, as messages name it
  std::shared_ptr<const UniqueFd> disk_folder; // disk_root open already; none: opened at power-on
  std::string comspec = "/bin/sh";             // the command interpreter; empty: none
  std::string font_root = builtin_font_root(); // the built-in fonts are found under it
  // Names in the disk folder that no output of the machine (snapshot, console log, screen text)
  // may land on;
  // the launcher names the program's file.
  std::vector<std::string> kept;
  // Glyphs rendered ahead of time for the start-up screen (glyphs/prebuilt_glyphs.h), handed over
  // by what links them (glyphs/start_glyphs.h); none: every glyph is rendered when first drawn.
  const PrebuiltTable* start_glyphs = nullptr;
};

enum class SettingKind {
  choice, // one of USAGE's words, split at '|', in any case
  keys,   // a key script, or @FILE naming one
  path,   // a path, not empty
  scale,  // a whole number 1 to 8
};

struct SettingRow {
  std::string_view variable; // VPC_DISPLAY
  SettingKind kind;
  std::string_view usage; // the choices (window|headless), or what to give (PATH)
  bool page;              // a page takes it as a URL parameter (page_parameter)
  // Stores VALUE, already checked; for a choice CHOICE is its place in USAGE.
  void (*store)(Settings& settings, std::string value, int choice);
};

// Every VPC_* setting, in the order they are read, told and documented.
std::span<const SettingRow> settings_table();

// A page's URL parameter for ROW: its variable without VPC_, in lower case (VPC_KEYS: keys).
std::string page_parameter(const SettingRow& row);

// The settings as the help shows them, VARIABLE=USAGE, INDENT before each line and three spaces
// between them, lines no longer than WIDTH; each line ends in a newline but the last.
std::string settings_usage(std::string_view indent, size_t width);

// Reads the VPC_* variables through GETENV (std::getenv by default). Throws SettingsError.
Settings read_settings(const std::function<const char*(const char*)>& getenv);
// The same through the platform's environment (platform::environment).
Settings read_settings_from_environment();

} // namespace vpc
