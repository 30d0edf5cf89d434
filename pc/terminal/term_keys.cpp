#include "terminal/term_keys.h"

namespace vpc::terminal {
namespace {

std::optional<PcKey> named(TermKeySym sym) {
  switch (sym) {
  case TERMKEY_SYM_UP: return PcKey::up;
  case TERMKEY_SYM_DOWN: return PcKey::down;
  case TERMKEY_SYM_LEFT: return PcKey::left;
  case TERMKEY_SYM_RIGHT: return PcKey::right;
  // Where a terminal sends the vt220's Find and Select, they are its Home and End keys.
  case TERMKEY_SYM_HOME:
  case TERMKEY_SYM_BEGIN:
  case TERMKEY_SYM_FIND: return PcKey::home;
  case TERMKEY_SYM_END:
  case TERMKEY_SYM_SELECT: return PcKey::end;
  case TERMKEY_SYM_PAGEUP: return PcKey::pgup;
  case TERMKEY_SYM_PAGEDOWN: return PcKey::pgdn;
  case TERMKEY_SYM_INSERT: return PcKey::ins;
  case TERMKEY_SYM_DELETE: return PcKey::del;
  case TERMKEY_SYM_TAB: return PcKey::tab;
  case TERMKEY_SYM_ENTER: return PcKey::enter;
  case TERMKEY_SYM_KPENTER: return PcKey::keypad_enter;
  case TERMKEY_SYM_ESCAPE: return PcKey::esc;
  case TERMKEY_SYM_BACKSPACE:
  case TERMKEY_SYM_DEL: return PcKey::backspace;
  default: return std::nullopt;
  }
}

} // namespace

std::optional<KeyEvent> describe(const TermKeyKey& key) {
  KeyEvent event;
  KeyPress& p = event.press;
  switch (key.type) {
  case TERMKEY_TYPE_FUNCTION: {
    // Terminfo names F1-F12 with Shift F13-F24, with Ctrl F25-F36, with both F37-F48, with Alt
    // F49-F60, with Alt and Shift F61-F63.
    const int n = key.code.number;
    if (n < 1 || n > 63) return std::nullopt;
    p.key = PcKey::function;
    p.number = (n - 1) % 12 + 1;
    const int group = (n - 1) / 12;
    p.shift = group == 1 || group == 3 || group == 5;
    p.ctrl = group == 2 || group == 3;
    p.alt = group >= 4;
    break;
  }
  case TERMKEY_TYPE_KEYSYM:
    if (key.code.sym == TERMKEY_SYM_SPACE) {
      p = *key_for_character(' ');
    } else if (const auto k = named(key.code.sym)) {
      p.key = *k;
    } else {
      return std::nullopt;
    }
    break;
  case TERMKEY_TYPE_UNICODE: {
    if (key.code.codepoint < 0x20 || key.code.codepoint > 0x7E) return std::nullopt;
    const auto press = key_for_character(char(key.code.codepoint));
    if (!press) return std::nullopt;
    p = *press;
    break;
  }
  default: return std::nullopt;
  }
  p.shift = p.shift || (key.modifiers & TERMKEY_KEYMOD_SHIFT) != 0;
  p.ctrl = p.ctrl || (key.modifiers & TERMKEY_KEYMOD_CTRL) != 0;
  p.alt = p.alt || (key.modifiers & TERMKEY_KEYMOD_ALT) != 0;
  return event;
}

std::optional<std::vector<long>> device_attributes(TermKey* tk, const TermKeyKey& key) {
  if (key.type != TERMKEY_TYPE_UNKNOWN_CSI) return std::nullopt;
  long args[16];
  size_t n = std::size(args);
  unsigned long command = 0;
  if (termkey_interpret_csi(tk, &key, args, &n, &command) != TERMKEY_RES_KEY ||
      command != ((static_cast<unsigned long>('?') << 8) | 'c'))
    return std::nullopt;
  return std::vector<long>(args, args + n);
}

} // namespace vpc::terminal
