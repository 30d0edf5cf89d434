#include "sdl/sdl_key.h"

#include <array>
#include <utility>

namespace vpc {
namespace {

constexpr std::array<std::pair<SDL_Scancode, PcKey>, 17> kNamed = {{
    {SDL_SCANCODE_UP, PcKey::up},
    {SDL_SCANCODE_DOWN, PcKey::down},
    {SDL_SCANCODE_LEFT, PcKey::left},
    {SDL_SCANCODE_RIGHT, PcKey::right},
    {SDL_SCANCODE_HOME, PcKey::home},
    {SDL_SCANCODE_END, PcKey::end},
    {SDL_SCANCODE_PAGEUP, PcKey::pgup},
    {SDL_SCANCODE_PAGEDOWN, PcKey::pgdn},
    {SDL_SCANCODE_INSERT, PcKey::ins},
    {SDL_SCANCODE_DELETE, PcKey::del},
    {SDL_SCANCODE_TAB, PcKey::tab},
    {SDL_SCANCODE_RETURN, PcKey::enter},
    {SDL_SCANCODE_KP_ENTER, PcKey::keypad_enter},
    {SDL_SCANCODE_ESCAPE, PcKey::esc},
    {SDL_SCANCODE_BACKSPACE, PcKey::backspace},
    {SDL_SCANCODE_KP_0, PcKey::keypad_digit}, // number 0
    {SDL_SCANCODE_KP_PERIOD, PcKey::keypad_period},
}};

// The character a key types unshifted, by the layout's meaning, when a PC keyboard has that key.
char character_of(SDL_Keycode sym) {
  if (sym < 0x20 || sym > 0x7E) return 0;
  const std::optional<KeyPress> press = key_for_character(char(sym));
  return press && !press->shift ? press->character : 0;
}

} // namespace

KeyEvent describe(const SDL_KeyboardEvent& k) {
  KeyEvent e;
  KeyPress& p = e.press;
  const Uint16 mod = k.keysym.mod;
  p.shift = (mod & KMOD_SHIFT) != 0;
  p.ctrl = (mod & KMOD_CTRL) != 0;
  p.alt = (mod & KMOD_ALT) != 0;
  p.numlock = (mod & KMOD_NUM) != 0;
  e.repeat = k.repeat != 0;
  const SDL_Scancode sc = k.keysym.scancode;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
    p.key = PcKey::function;
    p.number = 1 + (sc - SDL_SCANCODE_F1);
    return e;
  }
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
    p.key = PcKey::keypad_digit;
    p.number = 1 + (sc - SDL_SCANCODE_KP_1);
    return e;
  }
  for (const auto& [code, pc] : kNamed)
    if (sc == code) {
      p.key = pc;
      return e;
    }
  if (const char c = character_of(k.keysym.sym)) {
    p.key = PcKey::character;
    p.character = c;
    // AltGr is the right Alt key on many layouts and types characters of its own, as text.
    p.alt = (mod & KMOD_LALT) != 0;
  }
  return e;
}

} // namespace vpc
