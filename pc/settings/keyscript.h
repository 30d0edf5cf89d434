// Key scripts: white-space separated tokens that stand for keystrokes typed before any live key.
// Names are case-insensitive (Up, F1, F12, Ctrl-C, ...) and take Shift-, Ctrl- and Alt- before
// them (Shift-F2, Ctrl-Home, Alt-X), typing what a PC keyboard types for that combination; a single
// printable character stands for itself; NAME*N repeats a key N times; snap:PATH asks for a
// snapshot, and text:PATH for the screen's text, when the program next waits for a key.
#pragma once

#include "devices/keyboard.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

struct ScriptItem {
  KeyStroke key;
  std::string snapshot;    // not empty: a snapshot request instead of a key
  std::string screen_text; // not empty: the screen's text asked for instead of a key
  bool operator==(const ScriptItem&) const = default;
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the first bad token (unknown, no code on a PC, or the window's own
// Alt+Enter and Ctrl+F5), or when the script would hold more than a
// million items.
std::vector<ScriptItem> parse_key_script(std::string_view text);

// Every key name a script knows, separated by spaces, for messages.
std::string key_names();

// The keystroke of a named key (as in scripts), if the name is known.
bool key_by_name(std::string_view name, KeyStroke& out);

} // namespace vpc
