// A PC keyboard: a key by its place, with Shift, Ctrl and Alt, turned into the keystroke its BIOS
// puts in the keyboard buffer (the enhanced keyboard's codes). A back end describes its key event
// as a KeyEvent, with the text it types, and the rest happens here once: every display and the
// key-script names go through it, so that no two of them can disagree about a key.
#pragma once

#include "devices/keyboard.h"

#include <optional>
#include <string_view>
#include <vector>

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

// A key as a back end reports it: the PC key at its place, with Shift, Ctrl, Alt and NumLock.
struct KeyEvent {
  KeyPress press;
  bool repeat = false; // held down
};

// What the key does, by itself: what a PC keyboard's BIOS reports for it (a character key types
// its character as on a US keyboard, Shift taken into account; the keypad's digits with NumLock
// the digit, as the main row's), or nothing when the PC has no code for it. Alt+Enter and Ctrl+F5
// are the machine's, once however long they are held.
KeyResult translate_key(const KeyEvent& event);

// The keystrokes of typed text: printable ASCII only, anything else is dropped.
std::vector<KeyStroke> text_keystrokes(std::string_view utf8);

// A key event and the text the user's layout types with it, for a back end that reports both:
// a character key without Ctrl or Alt, and the keypad's digits with NumLock, are what the text
// says (the layout decides them); every other key is translate_key's, or its text where the PC has
// no code for it and neither Ctrl nor Alt is down.
struct KeyOutcome {
  KeyAction action = KeyAction::ignore;
  std::vector<KeyStroke> strokes; // what goes into the keyboard buffer
};
KeyOutcome key_with_text(const KeyEvent& event, std::string_view text);

} // namespace vpc
