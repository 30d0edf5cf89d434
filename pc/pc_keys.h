// A PC keyboard: a key by its place, with Shift, Ctrl and Alt, turned into the keystroke its BIOS
// puts in the keyboard buffer (the enhanced keyboard's codes). Every display and the key-script
// names go through here, so that no two of them can disagree about a key.
#pragma once

#include "keyboard.h"

#include <optional>

namespace vpc {

enum class PcKey {
  other,
  up,
  down,
  left,
  right,
  home,
  end,
  pgup,
  pgdn,
  ins,
  del,
  tab,
  enter,
  keypad_enter,
  esc,
  backspace,
  function,     // number: 1-12
  character,    // character: the key's own, unshifted, on a US keyboard
  keypad_digit, // number: 0-9
  keypad_period,
};

struct KeyPress {
  PcKey key = PcKey::other;
  int number = 0;
  // For PcKey::character: a-z, 0-9, one of ` - = [ ] \ ; ' , . / or a space.
  char character = 0;
  bool shift = false, ctrl = false, alt = false;
  bool numlock = false; // the keypad types digits (Shift turns it round, as on a PC)
};

enum class KeyAction {
  ignore,            // the PC has no code for it
  type,              // STROKE goes to the keyboard buffer
  toggle_fullscreen, // Alt+Enter, taken by the machine
  snapshot,          // Ctrl+F5, taken by the machine
};

struct KeyResult {
  KeyAction action = KeyAction::ignore;
  KeyStroke stroke;
  bool operator==(const KeyResult&) const = default;
};

// Alt wins over Ctrl, and Ctrl over Shift, as in the BIOS.
KeyResult pc_key(const KeyPress& press);

// The key, and whether Shift is down, that types printable ASCII C on a US keyboard.
std::optional<KeyPress> key_for_character(char c);

} // namespace vpc
