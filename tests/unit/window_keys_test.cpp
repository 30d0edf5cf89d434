// Desktop keys turned into BIOS keystrokes, and the keys the machine keeps for itself.
#include "pc/display/window_layout.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using vpc::KeyStroke;
using vpc::window::KeyAction;
using vpc::window::KeyEvent;
using vpc::window::KeyResult;
using vpc::window::PcKey;

struct KeyCase {
  const char* what;
  KeyEvent event;
  KeyResult expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

std::string case_name(const testing::TestParamInfo<KeyCase>& info) {
  std::string out;
  for (const char c : std::string_view(info.param.what))
    out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

KeyEvent key(PcKey k) { return {k}; }
KeyEvent numbered(PcKey k, int n, bool numlock = false) {
  KeyEvent e{k, n};
  e.numlock = numlock;
  return e;
}
KeyEvent with(KeyEvent e, bool ctrl, bool alt, bool repeat = false) {
  e.ctrl = ctrl;
  e.alt = alt;
  e.repeat = repeat;
  return e;
}
KeyEvent letter(char c, bool ctrl) {
  KeyEvent e{PcKey::letter};
  e.letter = c;
  e.ctrl = ctrl;
  return e;
}
KeyResult types(uint8_t ch, uint8_t scan) { return {KeyAction::type, {ch, scan}}; }
constexpr KeyResult kIgnored{};

class TranslateKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKey, GivesTheBiosKeystrokeOrTheMachinesAction) {
  EXPECT_EQ(vpc::window::translate_key(GetParam().event), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CursorAndEditing, TranslateKey,
    testing::Values(KeyCase{"up", key(PcKey::up), types(0, 0x48)},
                    KeyCase{"down", key(PcKey::down), types(0, 0x50)},
                    KeyCase{"left", key(PcKey::left), types(0, 0x4B)},
                    KeyCase{"right", key(PcKey::right), types(0, 0x4D)},
                    KeyCase{"home", key(PcKey::home), types(0, 0x47)},
                    KeyCase{"end", key(PcKey::end), types(0, 0x4F)},
                    KeyCase{"pgup", key(PcKey::pgup), types(0, 0x49)},
                    KeyCase{"pgdn", key(PcKey::pgdn), types(0, 0x51)},
                    KeyCase{"ins", key(PcKey::ins), types(0, 0x52)},
                    KeyCase{"del", key(PcKey::del), types(0, 0x53)},
                    KeyCase{"tab", key(PcKey::tab), types(9, 0x0F)},
                    KeyCase{"enter", key(PcKey::enter), types(13, 0x1C)},
                    KeyCase{"keypad enter", key(PcKey::keypad_enter), types(13, 0x1C)},
                    KeyCase{"esc", key(PcKey::esc), types(27, 0x01)},
                    KeyCase{"backspace", key(PcKey::backspace), types(8, 0x0E)},
                    KeyCase{"unknown key", key(PcKey::other), kIgnored}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, TranslateKey,
    testing::Values(KeyCase{"F1", numbered(PcKey::function, 1), types(0, 0x3B)},
                    KeyCase{"F5", numbered(PcKey::function, 5), types(0, 0x3F)},
                    KeyCase{"F10", numbered(PcKey::function, 10), types(0, 0x44)},
                    KeyCase{"F11 has no code", numbered(PcKey::function, 11), kIgnored},
                    KeyCase{"Alt+F2 is still F2", with(numbered(PcKey::function, 2), false, true),
                            types(0, 0x3C)}),
    case_name);

INSTANTIATE_TEST_SUITE_P(Letters, TranslateKey,
                         testing::Values(KeyCase{"plain a comes as text", letter('a', false),
                                                 kIgnored},
                                         KeyCase{"ctrl+a", letter('a', true), types(1, 0x1E)},
                                         KeyCase{"ctrl+c", letter('c', true), types(3, 0x2E)},
                                         KeyCase{"ctrl+z", letter('z', true), types(26, 0x2C)}),
                         case_name);

INSTANTIATE_TEST_SUITE_P(
    KeypadWithoutNumLock, TranslateKey,
    testing::Values(KeyCase{"kp8", numbered(PcKey::keypad_digit, 8), types(0, 0x48)},
                    KeyCase{"kp2", numbered(PcKey::keypad_digit, 2), types(0, 0x50)},
                    KeyCase{"kp4", numbered(PcKey::keypad_digit, 4), types(0, 0x4B)},
                    KeyCase{"kp6", numbered(PcKey::keypad_digit, 6), types(0, 0x4D)},
                    KeyCase{"kp7", numbered(PcKey::keypad_digit, 7), types(0, 0x47)},
                    KeyCase{"kp1", numbered(PcKey::keypad_digit, 1), types(0, 0x4F)},
                    KeyCase{"kp9", numbered(PcKey::keypad_digit, 9), types(0, 0x49)},
                    KeyCase{"kp3", numbered(PcKey::keypad_digit, 3), types(0, 0x51)},
                    KeyCase{"kp0", numbered(PcKey::keypad_digit, 0), types(0, 0x52)},
                    KeyCase{"kp.", key(PcKey::keypad_period), types(0, 0x53)},
                    KeyCase{"kp5 does nothing", numbered(PcKey::keypad_digit, 5), kIgnored}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    KeypadWithNumLock, TranslateKey,
    testing::Values(KeyCase{"kp8 comes as text", numbered(PcKey::keypad_digit, 8, true), kIgnored},
                    KeyCase{"kp0 comes as text", numbered(PcKey::keypad_digit, 0, true), kIgnored},
                    KeyCase{"kp. comes as text", numbered(PcKey::keypad_period, 0, true), kIgnored},
                    KeyCase{"keypad enter is still enter", numbered(PcKey::keypad_enter, 0, true),
                            types(13, 0x1C)}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    MachineKeys, TranslateKey,
    testing::Values(
        KeyCase{
            "alt+enter", with(key(PcKey::enter), false, true), {KeyAction::toggle_fullscreen, {}}},
        KeyCase{"alt+keypad enter",
                with(key(PcKey::keypad_enter), false, true),
                {KeyAction::toggle_fullscreen, {}}},
        KeyCase{"alt+enter held down toggles once", with(key(PcKey::enter), false, true, true),
                kIgnored},
        KeyCase{
            "ctrl+F5", with(numbered(PcKey::function, 5), true, false), {KeyAction::snapshot, {}}},
        KeyCase{"ctrl+F5 held down snaps once",
                with(numbered(PcKey::function, 5), true, false, true), kIgnored},
        KeyCase{"ctrl+enter is enter", with(key(PcKey::enter), true, false), types(13, 0x1C)}),
    case_name);

TEST(TextKeystrokes, TypesPrintableAsciiWithItsKeysScanCode) {
  const std::vector<KeyStroke> expected = {{'a', 0x1E}, {'A', 0x1E}, {' ', 0x39},
                                           {'8', 0x09}, {'~', 0x29}, {'z', 0x2C}};
  EXPECT_EQ(vpc::window::text_keystrokes("aA 8~z"), expected);
}

TEST(TextKeystrokes, DropsControlCharactersAndEverythingBeyondAscii) {
  // "x", a tab, "é" and "中" in UTF-8, "y", DEL.
  EXPECT_EQ(vpc::window::text_keystrokes("x\t\xC3\xA9\xE4\xB8\xAD"
                                         "y\x7F"),
            (std::vector<KeyStroke>{{'x', 0x2D}, {'y', 0x15}}));
}

} // namespace
