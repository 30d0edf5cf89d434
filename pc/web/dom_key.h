// A page's key events as the machine's keys. The page hands over what a KeyboardEvent says: the
// key's place on the keyboard (its `code`), the character it types under the user's layout (its
// `key` when that is one character), and the modifiers. They are described as the window
// describes its keys, and the PC key table (pc_keys.h) does the rest. Free of emscripten, so that
// the native tests check it against the window.
#pragma once

#include "devices/keyboard.h"
#include "devices/pc_keys.h"

#include <string_view>

namespace vpc::web {

// Modifier and state bits of a key event, as the page packs them.
enum DomKeyFlag : unsigned {
  dom_ctrl = 1,
  dom_alt = 2,
  dom_shift = 4,
  dom_numlock = 8,
  dom_repeat = 16,
};

struct DomKey {
  std::string_view code; // KeyboardEvent.code: "ArrowUp", "KeyC", "Numpad7", "F3", ...
  std::string_view text; // the character typed (UTF-8), or empty
  unsigned flags = 0;    // DomKeyFlag bits
};

// The key as the window's translation sees it. A character key is the one whose character the
// layout types (so Ctrl+C is the key that types c, as in the window), or, when it types none that
// a PC keyboard has, the key at that place on a US keyboard. Ctrl and Alt together with a
// character of another key are AltGr (as some systems report it): that character is text, as
// AltGr's characters are in the window.
KeyEvent describe(const DomKey& key);

// The key translated as the window translates it; what the window takes as text (a character
// without Ctrl or Alt, the keypad's digits with NumLock) types the event's text, as the window's
// text input does.
KeyOutcome translate(const DomKey& key);

} // namespace vpc::web
