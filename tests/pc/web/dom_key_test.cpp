// The page's keys (pc/web/dom_key.cpp): DOM key events as a browser reports them turned into PC
// keystrokes, and the same key giving the same keystrokes in the page as in the window.
#include "pc/devices/pc_keys.h"
#include "pc/web/dom_key.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vpc::KeyAction;
using vpc::KeyPress;
using vpc::KeyStroke;
using vpc::PcKey;
using vpc::web::DomKey;
using PageKey = vpc::KeyOutcome;
using vpc::KeyEvent;

constexpr unsigned kCtrl = vpc::web::dom_ctrl, kAlt = vpc::web::dom_alt,
                   kShift = vpc::web::dom_shift, kNumLock = vpc::web::dom_numlock,
                   kRepeat = vpc::web::dom_repeat;

struct DomCase {
  const char* what;
  DomKey key;
  KeyAction action;
  std::vector<KeyStroke> strokes;
};

void PrintTo(const DomCase& c, std::ostream* os) { *os << c.what; }

using support::case_name;

DomCase types(const char* what, DomKey key, std::vector<KeyStroke> strokes) {
  return {what, key, KeyAction::type, std::move(strokes)};
}
DomCase nothing(const char* what, DomKey key) { return {what, key, KeyAction::ignore, {}}; }
constexpr KeyStroke ext(uint8_t scan) { return {0, scan}; }

class PageKeys : public testing::TestWithParam<DomCase> {};

TEST_P(PageKeys, GiveThePcKeystrokes) {
  const PageKey k = vpc::web::translate(GetParam().key);
  EXPECT_EQ(k.action, GetParam().action);
  EXPECT_EQ(k.strokes, GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(FunctionKeys, PageKeys,
                         testing::Values(types("F1", {"F1", "", 0}, {ext(0x3B)}),
                                         types("F3", {"F3", "", 0}, {ext(0x3D)}),
                                         types("F5", {"F5", "", 0}, {ext(0x3F)}),
                                         types("shift F2 is not F2", {"F2", "", kShift},
                                               {ext(0x55)}),
                                         types("ctrl F4 is not F4", {"F4", "", kCtrl}, {ext(0x61)}),
                                         types("alt F4", {"F4", "", kAlt}, {ext(0x6B)}),
                                         types("F11", {"F11", "", 0}, {ext(0x85)})),
                         case_name);

INSTANTIATE_TEST_SUITE_P(
    CursorAndEditing, PageKeys,
    testing::Values(types("up", {"ArrowUp", "", 0}, {ext(0x48)}),
                    types("down", {"ArrowDown", "", 0}, {ext(0x50)}),
                    types("left", {"ArrowLeft", "", 0}, {ext(0x4B)}),
                    types("right", {"ArrowRight", "", 0}, {ext(0x4D)}),
                    types("shift up is up", {"ArrowUp", "", kShift}, {ext(0x48)}),
                    types("ctrl right", {"ArrowRight", "", kCtrl}, {ext(0x74)}),
                    types("tab", {"Tab", "", 0}, {{9, 0x0F}}),
                    types("shift tab", {"Tab", "", kShift}, {ext(0x0F)}),
                    types("enter", {"Enter", "", 0}, {{13, 0x1C}}),
                    types("keypad enter", {"NumpadEnter", "", 0}, {{13, 0x1C}}),
                    types("esc", {"Escape", "", 0}, {{27, 0x01}}),
                    types("backspace", {"Backspace", "", 0}, {{8, 0x0E}}),
                    types("space", {"Space", " ", 0}, {{' ', 0x39}})),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Characters, PageKeys,
    testing::Values(
        types("a is text", {"KeyA", "a", 0}, {{'a', 0x1E}}),
        types("shift a", {"KeyA", "A", kShift}, {{'A', 0x1E}}),
        types("shift 1", {"Digit1", "!", kShift}, {{'!', 0x02}}),
        types("ctrl c", {"KeyC", "c", kCtrl}, {{3, 0x2E}}),
        types("ctrl z", {"KeyZ", "z", kCtrl}, {{26, 0x2C}}),
        // On a French keyboard the key at Q types a: Ctrl with it is Ctrl+A, as in the window.
        types("ctrl with the layout's letter", {"KeyQ", "a", kCtrl}, {{1, 0x1E}}),
        types("alt x", {"KeyX", "x", kAlt}, {ext(0x2D)}),
        // Where Alt types a character of its own (a Mac's ≈), the key's place decides.
        types("alt x typing another character", {"KeyX", "\xE2\x89\x88", kAlt}, {ext(0x2D)}),
        types("ctrl alt x is alt x", {"KeyX", "x", kCtrl | kAlt}, {ext(0x2D)}),
        // A character the PC has at another place (< on a German keyboard) types itself.
        types("a key only the layout has", {"IntlBackslash", "<", 0}, {{'<', 0x33}}),
        nothing("a character the PC has not", {"Digit2", "\xC3\xA9", 0}),
        nothing("a modifier alone", {"ShiftLeft", "", kShift})),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    AltGr, PageKeys,
    testing::Values(
        // Linux reports AltGr as neither Ctrl nor Alt; Windows as both.
        types("altgr q on linux", {"KeyQ", "@", 0}, {{'@', 0x03}}),
        types("altgr q as ctrl alt", {"KeyQ", "@", kCtrl | kAlt}, {{'@', 0x03}}),
        types("altgr 8 as ctrl alt", {"Digit8", "[", kCtrl | kAlt}, {{'[', 0x1A}}),
        nothing("altgr e types a euro sign the PC has not",
                {"KeyE", "\xE2\x82\xAC", kCtrl | kAlt})),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Keypad, PageKeys,
    testing::Values(
        // Without NumLock a browser names the key ("ArrowUp", "Clear"): no text.
        types("kp8 without numlock", {"Numpad8", "", 0}, {ext(0x48)}),
        types("kp3 without numlock", {"Numpad3", "", 0}, {ext(0x51)}),
        types("kp0 without numlock", {"Numpad0", "", 0}, {ext(0x52)}),
        types("kp. without numlock", {"NumpadDecimal", "", 0}, {ext(0x53)}),
        nothing("kp5 without numlock", {"Numpad5", "", 0}),
        types("kp7 with numlock is its digit", {"Numpad7", "7", kNumLock}, {{'7', 0x08}}),
        types("kp. with numlock", {"NumpadDecimal", ".", kNumLock}, {{'.', 0x34}}),
        types("shift kp8 with numlock is up", {"Numpad8", "", kNumLock | kShift}, {ext(0x48)})),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    MachineKeys, PageKeys,
    testing::Values(DomCase{"alt enter", {"Enter", "", kAlt}, KeyAction::toggle_fullscreen, {}},
                    nothing("alt enter held down toggles once", {"Enter", "", kAlt | kRepeat}),
                    DomCase{"ctrl F5", {"F5", "", kCtrl}, KeyAction::snapshot, {}},
                    types("a held key repeats", {"ArrowDown", "", kRepeat}, {ext(0x50)})),
    case_name);

// The page and the window agree: every key of a US keyboard, under every combination of Shift,
// Ctrl, Alt, NumLock and held down, as a browser reports it, is described as the window
// describes that key and gives the keystrokes the window gives, its text input included.

struct Place {
  PcKey key;
  int number;
  char character;
  std::string code;
};

// PREFIX and REST as one string (GCC 12 warns wrongly about `"literal" + std::string`).
std::string named(std::string prefix, const std::string& rest) { return prefix.append(rest); }

std::vector<Place> us_keyboard() {
  std::vector<Place> out = {
      {PcKey::up, 0, 0, "ArrowUp"},
      {PcKey::down, 0, 0, "ArrowDown"},
      {PcKey::left, 0, 0, "ArrowLeft"},
      {PcKey::right, 0, 0, "ArrowRight"},
      {PcKey::home, 0, 0, "Home"},
      {PcKey::end, 0, 0, "End"},
      {PcKey::pgup, 0, 0, "PageUp"},
      {PcKey::pgdn, 0, 0, "PageDown"},
      {PcKey::ins, 0, 0, "Insert"},
      {PcKey::del, 0, 0, "Delete"},
      {PcKey::tab, 0, 0, "Tab"},
      {PcKey::enter, 0, 0, "Enter"},
      {PcKey::keypad_enter, 0, 0, "NumpadEnter"},
      {PcKey::esc, 0, 0, "Escape"},
      {PcKey::backspace, 0, 0, "Backspace"},
      {PcKey::keypad_period, 0, 0, "NumpadDecimal"},
  };
  for (int n = 1; n <= 12; ++n)
    out.push_back({PcKey::function, n, 0, named("F", std::to_string(n))});
  for (int n = 0; n <= 9; ++n) {
    out.push_back({PcKey::keypad_digit, n, 0, named("Numpad", std::to_string(n))});
    out.push_back({PcKey::character, 0, char('0' + n), named("Digit", std::to_string(n))});
  }
  for (char c = 'a'; c <= 'z'; ++c)
    out.push_back({PcKey::character, 0, c, named("Key", std::string(1, char(c - 'a' + 'A')))});
  const std::pair<char, const char*> punctuation[] = {
      {'`', "Backquote"},    {'-', "Minus"},      {'=', "Equal"},     {'[', "BracketLeft"},
      {']', "BracketRight"}, {'\\', "Backslash"}, {';', "Semicolon"}, {'\'', "Quote"},
      {',', "Comma"},        {'.', "Period"},     {'/', "Slash"},     {' ', "Space"}};
  for (const auto& [c, code] : punctuation)
    out.push_back({PcKey::character, 0, c, code});
  return out;
}

// What a US layout types with the key: its character (Shift's for a character key, whatever else
// is held), the keypad's digits with NumLock; a browser names every other key instead.
std::string us_text(const KeyEvent& e) {
  const KeyPress& p = e.press;
  if (p.key == PcKey::character) {
    KeyPress plain{PcKey::character, 0, p.character};
    plain.shift = p.shift;
    return std::string(1, char(vpc::pc_key(plain).stroke.ch));
  }
  if (p.numlock && !p.shift && p.key == PcKey::keypad_digit)
    return std::string(1, char('0' + p.number));
  if (p.numlock && !p.shift && p.key == PcKey::keypad_period) return ".";
  return "";
}

// What the window does with the key, which takes no text: its translation alone.
PageKey window_result(const KeyEvent& e) {
  const vpc::KeyResult r = vpc::translate_key(e);
  if (r.action == KeyAction::type) return {r.action, {r.stroke}};
  return {r.action, {}};
}

std::string describe_event(const KeyEvent& e) {
  const KeyPress& p = e.press;
  std::string s = named("key ", std::to_string(int(p.key)));
  s.append(" number ").append(std::to_string(p.number)).append(" character '");
  s.append(1, p.character ? p.character : '0').append("'");
  for (const auto& [on, name] : {std::pair{p.shift, " shift"},
                                 {p.ctrl, " ctrl"},
                                 {p.alt, " alt"},
                                 {p.numlock, " numlock"},
                                 {e.repeat, " held"}})
    if (on) s += name;
  return s;
}

TEST(PageAndWindow, GiveTheSameKeystrokesForEveryKey) {
  for (const Place& place : us_keyboard())
    for (unsigned flags = 0; flags < 32; ++flags) {
      KeyEvent e;
      e.press = KeyPress{place.key, place.number, place.character};
      e.press.ctrl = flags & kCtrl;
      e.press.alt = flags & kAlt;
      e.press.shift = flags & kShift;
      e.press.numlock = flags & kNumLock;
      e.repeat = flags & kRepeat;
      const std::string text = us_text(e);
      const DomKey dom{place.code, text, flags};
      SCOPED_TRACE(named(place.code, " \"").append(text).append("\": ").append(describe_event(e)));

      const KeyEvent seen = vpc::web::describe(dom);
      EXPECT_EQ(describe_event(seen), describe_event(e));

      const PageKey page = vpc::web::translate(dom), window = window_result(e);
      EXPECT_EQ(page.action, window.action);
      EXPECT_EQ(page.strokes, window.strokes);
    }
}

} // namespace
