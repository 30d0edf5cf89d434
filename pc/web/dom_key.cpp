#include "web/dom_key.h"

#include <array>
#include <optional>
#include <utility>

namespace vpc::web {
namespace {

constexpr std::array<std::pair<std::string_view, PcKey>, 16> kNamed = {{
    {"ArrowUp", PcKey::up},
    {"ArrowDown", PcKey::down},
    {"ArrowLeft", PcKey::left},
    {"ArrowRight", PcKey::right},
    {"Home", PcKey::home},
    {"End", PcKey::end},
    {"PageUp", PcKey::pgup},
    {"PageDown", PcKey::pgdn},
    {"Insert", PcKey::ins},
    {"Delete", PcKey::del},
    {"Tab", PcKey::tab},
    {"Enter", PcKey::enter},
    {"NumpadEnter", PcKey::keypad_enter},
    {"Escape", PcKey::esc},
    {"Backspace", PcKey::backspace},
    {"NumpadDecimal", PcKey::keypad_period},
}};

// The character keys other than letters and digits, by their place, with a US keyboard's
// unshifted character.
constexpr std::array<std::pair<std::string_view, char>, 12> kPunctuation = {{
    {"Backquote", '`'},
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Backslash", '\\'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
    {"Space", ' '},
}};

// The number after PREFIX in CODE ("F10" → 10), or -1.
int number_after(std::string_view code, std::string_view prefix) {
  if (!code.starts_with(prefix) || code.size() == prefix.size() || code.size() > prefix.size() + 2)
    return -1;
  int n = 0;
  for (const char c : code.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The unshifted character of the US keyboard's key at CODE, or 0.
char character_at(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return char(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return code[5];
  for (const auto& [name, c] : kPunctuation)
    if (code == name) return c;
  return 0;
}

// The unshifted character of the key that types TEXT, when TEXT is one character a PC keyboard
// has, else 0.
char character_typing(std::string_view text) {
  if (text.size() != 1) return 0;
  const std::optional<KeyPress> press = key_for_character(text[0]);
  return press ? press->character : 0;
}

} // namespace

KeyEvent describe(const DomKey& key) {
  KeyEvent e;
  KeyPress& p = e.press;
  p.shift = (key.flags & dom_shift) != 0;
  p.ctrl = (key.flags & dom_ctrl) != 0;
  p.alt = (key.flags & dom_alt) != 0;
  p.numlock = (key.flags & dom_numlock) != 0;
  e.repeat = (key.flags & dom_repeat) != 0;
  for (const auto& [name, pc] : kNamed)
    if (key.code == name) {
      p.key = pc;
      return e;
    }
  if (const int f = number_after(key.code, "F"); f >= 1 && f <= 12) {
    p.key = PcKey::function;
    p.number = f;
    return e;
  }
  if (const int d = number_after(key.code, "Numpad"); d >= 0 && d <= 9) {
    p.key = PcKey::keypad_digit;
    p.number = d;
    return e;
  }
  const char typed = character_typing(key.text), placed = character_at(key.code);
  if (const char c = typed ? typed : placed) {
    p.key = PcKey::character;
    p.character = c;
  }
  // Ctrl and Alt with a character that is not the key's own: AltGr, as some systems report it,
  // whose characters are text.
  if (p.ctrl && p.alt && !key.text.empty() && typed != placed) p.ctrl = p.alt = false;
  return e;
}

KeyOutcome translate(const DomKey& key) { return key_with_text(describe(key), key.text); }

} // namespace vpc::web
