#include "dom_key.h"

#include <array>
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

char ascii_letter(std::string_view s) {
  if (s.size() != 1) return 0;
  const char c = s[0];
  if (c >= 'a' && c <= 'z') return c;
  if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  return 0;
}

} // namespace

window::KeyEvent describe(const DomKey& key) {
  window::KeyEvent e;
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
  char letter = ascii_letter(key.text);
  if (!letter && key.code.size() == 4 && key.code.starts_with("Key"))
    letter = ascii_letter(key.code.substr(3));
  if (letter) {
    p.key = PcKey::character;
    p.character = letter;
  }
  return e;
}

PageKey translate(const DomKey& key) {
  const bool ctrl = (key.flags & dom_ctrl) != 0, alt = (key.flags & dom_alt) != 0;
  // AltGr arrives as Ctrl+Alt on some systems, and its characters are text: a character other
  // than the key's own letter.
  const char own =
      key.code.size() == 4 && key.code.starts_with("Key") ? ascii_letter(key.code.substr(3)) : 0;
  const bool altgr = ctrl && alt && key.text.size() == 1 && ascii_letter(key.text) != own;
  if (!altgr) {
    const KeyResult r = window::translate_key(describe(key));
    if (r.action == KeyAction::type) return {r.action, {r.stroke}};
    if (r.action != KeyAction::ignore) return {r.action, {}};
    if (ctrl && !alt) return {};
  }
  PageKey typed;
  typed.strokes = window::text_keystrokes(key.text);
  if (!typed.strokes.empty()) typed.action = KeyAction::type;
  return typed;
}

} // namespace vpc::web
