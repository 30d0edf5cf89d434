// Desktop keys turned into BIOS keystrokes, and the keys the machine keeps for itself. The window
// takes no text input: a character key types its character as a US keyboard's would.
#include "pc/devices/pc_keys.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using vpc::KeyAction;
using vpc::KeyEvent;
using vpc::KeyPress;
using vpc::KeyResult;
using vpc::KeyStroke;
using vpc::PcKey;

// Feeds single key events to translate_key and compares the action and keystroke it returns, then
// checks text_keystrokes, which turns a whole string into keystrokes. Rows are built by small
// helpers: fn, chr and pad go through key(), which unpacks a mask of these values into an event,
// and types() builds the expected result. The values are separate bits so that a row can join them
// with "|". The last one, held, is not a modifier: it ends up as the event's repeat flag.
enum Mods { none = 0, shift = 1, ctrl = 2, alt = 4, numlock = 8, held = 16 };

struct KeyCase {
  const char* what;
  KeyEvent event;
  // Compared as a whole, so a row that expects no typing also expects an empty keystroke.
  KeyResult expected;
};

// Must stay in KeyCase's namespace, where GoogleTest looks it up to print a failing row.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

using support::case_name;

// One number parameter serves both function keys and keypad digits; keys that need neither leave
// it 0.
KeyEvent key(PcKey k, int mods = none, int number = 0, char character = 0) {
  KeyEvent e;
  // Replaces the whole press, so it has to come before the flags are set.
  e.press = KeyPress{k, number, character};
  // Each flag tests its own bit: ctrl | alt is 6, so 6 & shift is 0 while 6 & ctrl and 6 & alt are
  // not.
  e.press.shift = mods & shift;
  e.press.ctrl = mods & ctrl;
  e.press.alt = mods & alt;
  e.press.numlock = mods & numlock;
  e.repeat = mods & held;
  return e;
}
KeyEvent fn(int n, int mods = none) { return key(PcKey::function, mods, n); }
// Takes the key's unshifted character and leaves shift to translate_key: chr('8', shift) is
// expected to type '*'.
KeyEvent chr(char c, int mods = none) { return key(PcKey::character, mods, 0, c); }
KeyEvent pad(int digit, int mods = none) { return key(PcKey::keypad_digit, mods, digit); }
// Character first, then scan code; the character is 0 for keys that have none, such as the arrows.
KeyResult types(uint8_t ch, uint8_t scan) { return {KeyAction::type, {ch, scan}}; }
// The default KeyResult, expected wherever a key has no code or a repeat must do nothing.
constexpr KeyResult kIgnored{};

class TranslateKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKey, GivesTheBiosKeystrokeOrTheMachinesAction) {
  EXPECT_EQ(vpc::translate_key(GetParam().event), GetParam().expected);
}

// Keys with an ASCII control character carry it beside the scan code, as tab does with 9; the
// others give 0. Both enter keys give the same pair.
INSTANTIATE_TEST_SUITE_P(
    CursorAndEditing, TranslateKey,
    testing::Values(KeyCase{"up", key(PcKey::up), types(0, 0x48)},
                    KeyCase{"pgdn", key(PcKey::pgdn), types(0, 0x51)},
                    KeyCase{"del", key(PcKey::del), types(0, 0x53)},
                    KeyCase{"tab", key(PcKey::tab), types(9, 0x0F)},
                    KeyCase{"enter", key(PcKey::enter), types(13, 0x1C)},
                    KeyCase{"keypad enter", key(PcKey::keypad_enter), types(13, 0x1C)},
                    KeyCase{"esc", key(PcKey::esc), types(27, 0x01)},
                    KeyCase{"backspace", key(PcKey::backspace), types(8, 0x0E)},
                    KeyCase{"unknown key", key(PcKey::other), kIgnored}),
    case_name);

// The window gives the same codes as the key-script names, from the one table.
INSTANTIATE_TEST_SUITE_P(
    WithShiftCtrlOrAlt, TranslateKey,
    testing::Values(KeyCase{"F1", fn(1), types(0, 0x3B)}, KeyCase{"F12", fn(12), types(0, 0x86)},
                    KeyCase{"shift F2", fn(2, shift), types(0, 0x55)},
                    KeyCase{"ctrl F4", fn(4, ctrl), types(0, 0x61)},
                    KeyCase{"alt F3", fn(3, alt), types(0, 0x6A)},
                    KeyCase{"ctrl alt F5 is alt F5", fn(5, ctrl | alt), types(0, 0x6C)},
                    KeyCase{"shift tab", key(PcKey::tab, shift), types(0, 0x0F)},
                    KeyCase{"ctrl home", key(PcKey::home, ctrl), types(0, 0x77)},
                    KeyCase{"alt up", key(PcKey::up, alt), types(0, 0x98)},
                    KeyCase{"ctrl enter", key(PcKey::enter, ctrl), types(10, 0x1C)},
                    KeyCase{"ctrl alt del has no code", key(PcKey::del, ctrl | alt), kIgnored}),
    case_name);

// Ctrl turns a letter into its place in the alphabet, c into 3, and wins over shift. Alt gives
// character 0; x keeps its own scan code, 0x2D, but 1 gets a separate one, 0x78. A held character
// key goes on typing, unlike the held machine keys below.
INSTANTIATE_TEST_SUITE_P(
    Characters, TranslateKey,
    testing::Values(KeyCase{"plain a", chr('a'), types('a', 0x1E)},
                    KeyCase{"shift a", chr('a', shift), types('A', 0x1E)},
                    KeyCase{"shift 8", chr('8', shift), types('*', 0x09)},
                    KeyCase{"ctrl a", chr('a', ctrl), types(1, 0x1E)},
                    KeyCase{"ctrl shift c is ctrl c", chr('c', ctrl | shift), types(3, 0x2E)},
                    KeyCase{"alt x", chr('x', alt), types(0, 0x2D)},
                    KeyCase{"alt 1", chr('1', alt), types(0, 0x78)},
                    KeyCase{"ctrl 2", chr('2', ctrl), types(0, 0x03)},
                    KeyCase{"ctrl 1 has no code", chr('1', ctrl), kIgnored},
                    KeyCase{"held ctrl a repeats", chr('a', ctrl | held), types(1, 0x1E)}),
    case_name);

// Shift reverses numlock: with both, kp7 is home, and with shift alone it types 7. Ctrl makes it
// ctrl home even with numlock on. Scan codes differ between the two ways of typing a digit:
// numlock kp8 gives 0x09, the code of the main 8 key, while shift kp7 keeps the keypad's 0x47.
INSTANTIATE_TEST_SUITE_P(
    Keypad, TranslateKey,
    testing::Values(KeyCase{"kp8 is up", pad(8), types(0, 0x48)},
                    KeyCase{"kp0 is ins", pad(0), types(0, 0x52)},
                    KeyCase{"kp. is del", key(PcKey::keypad_period), types(0, 0x53)},
                    KeyCase{"kp5 does nothing", pad(5), kIgnored},
                    KeyCase{"kp8 with numlock types 8", pad(8, numlock), types('8', 0x09)},
                    KeyCase{"kp. with numlock types a period", key(PcKey::keypad_period, numlock),
                            types('.', 0x34)},
                    KeyCase{"shift kp7 with numlock is home", pad(7, numlock | shift),
                            types(0, 0x47)},
                    KeyCase{"shift kp7 without numlock types 7", pad(7, shift), types('7', 0x47)},
                    KeyCase{"ctrl kp7 is ctrl home", pad(7, ctrl | numlock), types(0, 0x77)},
                    KeyCase{"keypad enter with numlock is enter", key(PcKey::keypad_enter, numlock),
                            types(13, 0x1C)}),
    case_name);

// These give an action with an empty keystroke, so the program sees no key. Repeats are ignored,
// or holding alt enter would flip the screen back and forth. Shift does not matter, but alt does:
// ctrl alt F5 is an ordinary keystroke in the table above.
INSTANTIATE_TEST_SUITE_P(
    MachineKeys, TranslateKey,
    testing::Values(
        KeyCase{"alt enter", key(PcKey::enter, alt), {KeyAction::toggle_fullscreen, {}}},
        KeyCase{
            "alt keypad enter", key(PcKey::keypad_enter, alt), {KeyAction::toggle_fullscreen, {}}},
        KeyCase{
            "shift alt enter", key(PcKey::enter, shift | alt), {KeyAction::toggle_fullscreen, {}}},
        KeyCase{"alt enter held down toggles once", key(PcKey::enter, alt | held), kIgnored},
        KeyCase{"ctrl F5", fn(5, ctrl), {KeyAction::snapshot, {}}},
        KeyCase{"ctrl shift F5", fn(5, ctrl | shift), {KeyAction::snapshot, {}}},
        KeyCase{"ctrl F5 held down snaps once", fn(5, ctrl | held), kIgnored}),
    case_name);

// The scan code names the key, not the character, so 'a' and 'A' share 0x1E.
TEST(TextKeystrokes, TypesPrintableAsciiWithItsKeysScanCode) {
  const std::vector<KeyStroke> expected = {{'a', 0x1E}, {'A', 0x1E}, {' ', 0x39},
                                           {'8', 0x09}, {'~', 0x29}, {'z', 0x2C}};
  EXPECT_EQ(vpc::text_keystrokes("aA 8~z"), expected);
}

// Works byte by byte in effect: the tab, the two bytes of one character, the three of the other
// and DEL all vanish, leaving x and y in order. The tab key itself still types 9 through
// translate_key.
TEST(TextKeystrokes, DropsControlCharactersAndEverythingBeyondAscii) {
  // "x", a tab, "é" and "中" in UTF-8, "y", DEL.
  EXPECT_EQ(vpc::text_keystrokes("x\t\xC3\xA9\xE4\xB8\xAD"
                                 "y\x7F"),
            (std::vector<KeyStroke>{{'x', 0x2D}, {'y', 0x15}}));
}

} // namespace
