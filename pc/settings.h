// Machine settings: read once from the environment at power-on. A value outside its list is
// refused with a message that names the variable, the value and what is accepted.
#pragma once

#include "glyphs/font_root.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vpc {

enum class DisplayKind { window, headless };
enum class Adapter { vga, ega, hercules };

struct Settings {
  DisplayKind display = DisplayKind::window;
  Adapter adapter = Adapter::vga;
  bool host = true; // the host system is resident
  bool qj = true;   // the special-display program is loaded
  std::string keys; // key script text (already read when given as @FILE)
  std::optional<std::string> snapshot;
  std::optional<std::string> console_log;
  int scale = 0; // 0: largest that fits
  std::optional<std::string> fontmap;
  std::string disk_root = ".";                 // the folder the DOS disk is
  std::string comspec = "/bin/sh";             // the command interpreter; empty: none
  std::string font_root = builtin_font_root(); // the built-in fonts are found under it
  // Names in the disk folder that no output of the machine (snapshot, console log) may land on;
  // the launcher names the program's file.
  std::vector<std::string> kept;
};

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the VPC_* variables through GETENV (std::getenv by default). Throws SettingsError.
Settings read_settings(const std::function<const char*(const char*)>& getenv);
Settings read_settings_from_environment();

} // namespace vpc
