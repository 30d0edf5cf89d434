#include "devices/pc_keys.h"

#include <array>
#include <string>

namespace vpc {
namespace {

// A stroke of {0, 0} is "no code": no real key has scan code 0.
constexpr KeyStroke kNone{};

constexpr KeyStroke ext(uint8_t scan) { return {0, scan}; }

struct Row {
  PcKey key;
  KeyStroke plain, shift, ctrl, alt;
};

// The keys that are not characters. Shift leaves the cursor block alone.
constexpr std::array<Row, 15> kKeys = {{
    {PcKey::up, ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
    {PcKey::down, ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
    {PcKey::left, ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
    {PcKey::right, ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
    {PcKey::home, ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
    {PcKey::end, ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
    {PcKey::pgup, ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
    {PcKey::pgdn, ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
    {PcKey::ins, ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
    {PcKey::del, ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
    {PcKey::tab, {9, 0x0F}, ext(0x0F), ext(0x94), ext(0xA5)},
    {PcKey::enter, {13, 0x1C}, {13, 0x1C}, {10, 0x1C}, ext(0x1C)},
    {PcKey::keypad_enter, {13, 0x1C}, {13, 0x1C}, {10, 0x1C}, ext(0x1C)},
    {PcKey::esc, {27, 0x01}, {27, 0x01}, {27, 0x01}, ext(0x01)},
    {PcKey::backspace, {8, 0x0E}, {8, 0x0E}, {127, 0x0E}, ext(0x0E)},
}};

// F1-F10 run on in each block; F11 and F12 came later and sit elsewhere.
constexpr uint8_t function_scan(int n, uint8_t first, uint8_t f11) {
  return uint8_t(n <= 10 ? first + n - 1 : f11 + n - 11);
}

struct CharacterKey {
  char plain, shifted;
  uint8_t scan;
  KeyStroke ctrl, alt;
};

constexpr std::array<CharacterKey, 22> kPunctuation = {{
    {'`', '~', 0x29, kNone, ext(0x29)},        {'1', '!', 0x02, kNone, ext(0x78)},
    {'2', '@', 0x03, ext(0x03), ext(0x79)},    {'3', '#', 0x04, kNone, ext(0x7A)},
    {'4', '$', 0x05, kNone, ext(0x7B)},        {'5', '%', 0x06, kNone, ext(0x7C)},
    {'6', '^', 0x07, {0x1E, 0x07}, ext(0x7D)}, {'7', '&', 0x08, kNone, ext(0x7E)},
    {'8', '*', 0x09, kNone, ext(0x7F)},        {'9', '(', 0x0A, kNone, ext(0x80)},
    {'0', ')', 0x0B, kNone, ext(0x81)},        {'-', '_', 0x0C, {0x1F, 0x0C}, ext(0x82)},
    {'=', '+', 0x0D, kNone, ext(0x83)},        {'[', '{', 0x1A, {0x1B, 0x1A}, ext(0x1A)},
    {']', '}', 0x1B, {0x1D, 0x1B}, ext(0x1B)}, {';', ':', 0x27, kNone, ext(0x27)},
    {'\'', '"', 0x28, kNone, ext(0x28)},       {'\\', '|', 0x2B, {0x1C, 0x2B}, ext(0x2B)},
    {',', '<', 0x33, kNone, ext(0x33)},        {'.', '>', 0x34, kNone, ext(0x34)},
    {'/', '?', 0x35, kNone, ext(0x35)},        {' ', ' ', 0x39, {' ', 0x39}, {' ', 0x39}},
}};

// Scan codes of the letter keys a-z.
constexpr std::array<uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

std::optional<CharacterKey> character_key(char c) {
  if (c >= 'a' && c <= 'z') {
    const uint8_t scan = kLetterScan[c - 'a'];
    return CharacterKey{c, char(c - 'a' + 'A'), scan, {uint8_t(c - 'a' + 1), scan}, ext(scan)};
  }
  for (const auto& k : kPunctuation)
    if (k.plain == c) return k;
  return std::nullopt;
}

KeyStroke pick(const KeyPress& p, KeyStroke plain, KeyStroke shift, KeyStroke ctrl, KeyStroke alt) {
  return p.alt ? alt : p.ctrl ? ctrl : p.shift ? shift : plain;
}

KeyStroke stroke_of(const KeyPress& p) {
  switch (p.key) {
  case PcKey::function: {
    if (p.number < 1 || p.number > 12) return kNone;
    const int n = p.number;
    return pick(p, ext(function_scan(n, 0x3B, 0x85)), ext(function_scan(n, 0x54, 0x87)),
                ext(function_scan(n, 0x5E, 0x89)), ext(function_scan(n, 0x68, 0x8B)));
  }
  case PcKey::character: {
    const auto k = character_key(p.character);
    if (!k) return kNone;
    return pick(p, {uint8_t(k->plain), k->scan}, {uint8_t(k->shifted), k->scan}, k->ctrl, k->alt);
  }
  case PcKey::keypad_digit:
  case PcKey::keypad_period: {
    // Alt and the keypad's digits make a character code on a PC, not a key.
    if (p.alt) return kNone;
    constexpr std::array<PcKey, 10> kCursor = {PcKey::ins,  PcKey::end,   PcKey::down,  PcKey::pgdn,
                                               PcKey::left, PcKey::other, PcKey::right, PcKey::home,
                                               PcKey::up,   PcKey::pgup};
    constexpr std::array<uint8_t, 10> kScan = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                               0x4C, 0x4D, 0x47, 0x48, 0x49};
    const bool period = p.key == PcKey::keypad_period;
    if (!period && (p.number < 0 || p.number > 9)) return kNone;
    if (!p.ctrl && p.numlock != p.shift)
      return period ? KeyStroke{'.', 0x53} : KeyStroke{uint8_t('0' + p.number), kScan[p.number]};
    KeyPress cursor = p;
    cursor.key = period ? PcKey::del : kCursor[p.number];
    cursor.shift = false;
    return cursor.key == PcKey::other ? kNone : stroke_of(cursor);
  }
  default: break;
  }
  for (const auto& row : kKeys)
    if (row.key == p.key) {
      if (p.key == PcKey::del && p.ctrl && p.alt) return kNone; // the PC restarts instead
      return pick(p, row.plain, row.shift, row.ctrl, row.alt);
    }
  return kNone;
}

// Whether a back end with the layout's text takes P's character from it: a character key without
// Ctrl or Alt, and the keypad's digits with NumLock.
bool typed_as_text(const KeyPress& p) {
  if (p.ctrl || p.alt) return false;
  if (p.key == PcKey::character) return true;
  return (p.key == PcKey::keypad_digit || p.key == PcKey::keypad_period) && p.numlock && !p.shift;
}

} // namespace

KeyResult pc_key(const KeyPress& p) {
  if (p.alt && (p.key == PcKey::enter || p.key == PcKey::keypad_enter))
    return {KeyAction::toggle_fullscreen, {}};
  if (p.ctrl && !p.alt && p.key == PcKey::function && p.number == 5)
    return {KeyAction::snapshot, {}};
  const KeyStroke k = stroke_of(p);
  if (k == kNone) return {};
  return {KeyAction::type, k};
}

std::optional<KeyPress> key_for_character(char c) {
  if (c >= 'A' && c <= 'Z') return KeyPress{PcKey::character, 0, char(c - 'A' + 'a'), true};
  if (c >= 'a' && c <= 'z') return KeyPress{PcKey::character, 0, c};
  for (const auto& k : kPunctuation) {
    if (k.plain == c) return KeyPress{PcKey::character, 0, c};
    if (k.shifted == c) return KeyPress{PcKey::character, 0, k.plain, true};
  }
  return std::nullopt;
}

KeyResult translate_key(const KeyEvent& e) {
  const KeyPress& p = e.press;
  // The keypad's digits with NumLock type what their text would: the digit, as the main row's.
  if (typed_as_text(p) && p.key != PcKey::character) {
    const KeyPress digit{PcKey::character, 0,
                         p.key == PcKey::keypad_period ? '.' : char('0' + p.number)};
    return pc_key(digit);
  }
  const KeyResult r = pc_key(p);
  if (e.repeat && r.action != KeyAction::type) return {};
  return r;
}

std::vector<KeyStroke> text_keystrokes(std::string_view utf8) {
  std::vector<KeyStroke> out;
  for (const char c : utf8) {
    // Bytes of a multi-byte character are all 0x80 or above and fall out here, as do controls.
    if (c < 0x20 || c > 0x7E) continue;
    const std::optional<KeyPress> press = key_for_character(c);
    if (!press) continue;
    if (const KeyResult r = pc_key(*press); r.action == KeyAction::type) out.push_back(r.stroke);
  }
  return out;
}

KeyOutcome key_with_text(const KeyEvent& e, std::string_view text) {
  const KeyPress& p = e.press;
  if (!typed_as_text(p)) {
    const KeyResult r = translate_key(e);
    if (r.action == KeyAction::type) return {r.action, {r.stroke}};
    // A key the PC has no code for may still type a character the layout puts there.
    if (r.action != KeyAction::ignore || p.ctrl || p.alt) return {r.action, {}};
  }
  KeyOutcome typed;
  typed.strokes = text_keystrokes(text);
  if (!typed.strokes.empty()) typed.action = KeyAction::type;
  return typed;
}

} // namespace vpc
