// A PC keyboard's codes for keys with Shift, Ctrl and Alt, and the key-script names for them.
#include "pc/devices/pc_keys.h"
#include "pc/settings/keyscript.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using vpc::KeyAction;
using vpc::KeyPress;
using vpc::KeyResult;
using vpc::KeyStroke;
using vpc::PcKey;

// The values are separate bits, so a case can join them with |. ctrl | alt is the int 6, which is
// why the helpers below take their modifiers as int and not as Mods.
enum Mods { none = 0, shift = 1, ctrl = 2, alt = 4 };

// Builds a key press from a modifier mask. Each flag is masked out on its own, so mods of 6 sets
// ctrl and alt and leaves shift clear. The number serves function keys and keypad digits, and c
// serves character keys; what a key does not use stays 0.
KeyPress press(PcKey k, int mods, int number = 0, char c = 0, bool numlock = false) {
  KeyPress p{k, number, c};
  p.shift = mods & shift;
  p.ctrl = mods & ctrl;
  p.alt = mods & alt;
  p.numlock = numlock;
  return p;
}
// The number is not checked here, so the cases can also ask for F0 and F13, which must give
// nothing.
KeyPress fn(int n, int mods) { return press(PcKey::function, mods, n); }
// c names the key by its unshifted character. Shift is passed only in mods: '!' is chr('1',
// shift), and chr('A', none) names no key at all.
KeyPress chr(char c, int mods) { return press(PcKey::character, mods, 0, c); }
// The digit travels in the same field as a function key's number; only the PcKey tells the two
// apart. NumLock has no default here, so each keypad case has to state it.
KeyPress pad(int digit, int mods, bool numlock) {
  return press(PcKey::keypad_digit, mods, digit, 0, numlock);
}

// The result for a key that reaches the program: a character and a scan code together, as the BIOS
// hands them over.
KeyResult types(uint8_t ch, uint8_t scan) { return {KeyAction::type, {ch, scan}}; }
// A key without a character reports 0 in its place, and the program then tells it by the scan code
// alone.
KeyResult extended(uint8_t scan) { return types(0, scan); }
// The value-initialised result, expected wherever a press must give the program no code and the
// machine no action.
constexpr KeyResult kNothing{};

// One row of the tables below: the label shown for the case, the press fed to pc_key and the whole
// result it must give.
struct Case {
  const char* what;
  KeyPress press;
  KeyResult expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// With it a failure shows the label and not the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

using support::case_name;

// Empty because pc_key needs no set-up. The suites below share this class and its one test, so
// each needs its own prefix, such as FunctionKeys.
class PcKeyCode : public testing::TestWithParam<Case> {};

TEST_P(PcKeyCode, IsWhatThePcsBiosReports) {
  // Compares the whole result, so a right scan code with a wrong character or action still fails.
  EXPECT_EQ(vpc::pc_key(GetParam().press), GetParam().expected);
}

// F1 to F10 count up from a base for each modifier: 0x3B plain, 0x54 with Shift, 0x5E with Ctrl
// and 0x68 with Alt, so Ctrl-F4 is 0x5E + 3 = 0x61. F11 and F12 lie outside those runs, in pairs
// from 0x85, and need their own rule. With several modifiers held, Alt wins over Ctrl and Ctrl
// over Shift: Ctrl-Alt-F2 is 0x68 + 1 = 0x69.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, PcKeyCode,
    testing::Values(
        Case{"F1", fn(1, none), extended(0x3B)}, Case{"F10", fn(10, none), extended(0x44)},
        Case{"F11", fn(11, none), extended(0x85)}, Case{"F12", fn(12, none), extended(0x86)},
        Case{"shift F1", fn(1, shift), extended(0x54)},
        Case{"shift F2", fn(2, shift), extended(0x55)},
        Case{"shift F10", fn(10, shift), extended(0x5D)},
        Case{"shift F11", fn(11, shift), extended(0x87)},
        Case{"shift F12", fn(12, shift), extended(0x88)},
        Case{"ctrl F1", fn(1, ctrl), extended(0x5E)}, Case{"ctrl F4", fn(4, ctrl), extended(0x61)},
        Case{"ctrl F10", fn(10, ctrl), extended(0x67)},
        Case{"ctrl F11", fn(11, ctrl), extended(0x89)},
        Case{"ctrl F12", fn(12, ctrl), extended(0x8A)}, Case{"alt F1", fn(1, alt), extended(0x68)},
        Case{"alt F3", fn(3, alt), extended(0x6A)}, Case{"alt F10", fn(10, alt), extended(0x71)},
        Case{"alt F11", fn(11, alt), extended(0x8B)}, Case{"alt F12", fn(12, alt), extended(0x8C)},
        Case{"ctrl shift F2 is ctrl F2", fn(2, ctrl | shift), extended(0x5F)},
        Case{"ctrl alt F2 is alt F2", fn(2, ctrl | alt), extended(0x69)},
        Case{"ctrl alt F5 is alt F5", fn(5, ctrl | alt), extended(0x6C)},
        Case{"F13 is no PC key", fn(13, none), kNothing},
        Case{"F0 is no PC key", fn(0, shift), kNothing}),
    case_name);

// Shift changes nothing here. The Alt codes are the plain scan code plus 0x50, so Up goes from
// 0x48 to 0x98 and Del from 0x53 to 0xA3. The Ctrl codes follow no such sum (Left is 0x73, Up
// 0x8D), so each one is listed. Ctrl-Alt-Del must give nothing, although Alt wins over Ctrl
// elsewhere and would make it 0xA3.
INSTANTIATE_TEST_SUITE_P(
    CursorBlock, PcKeyCode,
    testing::Values(Case{"up", press(PcKey::up, none), extended(0x48)},
                    Case{"shift up is up", press(PcKey::up, shift), extended(0x48)},
                    Case{"shift del is del", press(PcKey::del, shift), extended(0x53)},
                    Case{"ctrl up", press(PcKey::up, ctrl), extended(0x8D)},
                    Case{"ctrl down", press(PcKey::down, ctrl), extended(0x91)},
                    Case{"ctrl left", press(PcKey::left, ctrl), extended(0x73)},
                    Case{"ctrl right", press(PcKey::right, ctrl), extended(0x74)},
                    Case{"ctrl home", press(PcKey::home, ctrl), extended(0x77)},
                    Case{"ctrl end", press(PcKey::end, ctrl), extended(0x75)},
                    Case{"ctrl pgup", press(PcKey::pgup, ctrl), extended(0x84)},
                    Case{"ctrl pgdn", press(PcKey::pgdn, ctrl), extended(0x76)},
                    Case{"ctrl ins", press(PcKey::ins, ctrl), extended(0x92)},
                    Case{"ctrl del", press(PcKey::del, ctrl), extended(0x93)},
                    Case{"alt up", press(PcKey::up, alt), extended(0x98)},
                    Case{"alt down", press(PcKey::down, alt), extended(0xA0)},
                    Case{"alt left", press(PcKey::left, alt), extended(0x9B)},
                    Case{"alt right", press(PcKey::right, alt), extended(0x9D)},
                    Case{"alt home", press(PcKey::home, alt), extended(0x97)},
                    Case{"alt end", press(PcKey::end, alt), extended(0x9F)},
                    Case{"alt pgup", press(PcKey::pgup, alt), extended(0x99)},
                    Case{"alt pgdn", press(PcKey::pgdn, alt), extended(0xA1)},
                    Case{"alt ins", press(PcKey::ins, alt), extended(0xA2)},
                    Case{"alt del", press(PcKey::del, alt), extended(0xA3)},
                    Case{"ctrl alt del restarts a PC", press(PcKey::del, ctrl | alt), kNothing}),
    case_name);

// Most modifiers here change the character and keep the scan code: Ctrl-Enter turns 13 into 10,
// Ctrl-Backspace turns 8 into 0x7F, and Alt with Esc or Backspace leaves 0. Tab is the exception,
// with scan codes of its own for Ctrl (0x94) and Alt (0xA5), while Shift-Tab keeps 0x0F and only
// loses its character.
INSTANTIATE_TEST_SUITE_P(
    EditingKeys, PcKeyCode,
    testing::Values(Case{"tab", press(PcKey::tab, none), types(9, 0x0F)},
                    Case{"shift tab", press(PcKey::tab, shift), extended(0x0F)},
                    Case{"ctrl tab", press(PcKey::tab, ctrl), extended(0x94)},
                    Case{"alt tab", press(PcKey::tab, alt), extended(0xA5)},
                    Case{"enter", press(PcKey::enter, none), types(13, 0x1C)},
                    Case{"shift enter is enter", press(PcKey::enter, shift), types(13, 0x1C)},
                    Case{"ctrl enter is a line feed", press(PcKey::enter, ctrl), types(10, 0x1C)},
                    Case{"ctrl keypad enter", press(PcKey::keypad_enter, ctrl), types(10, 0x1C)},
                    Case{"esc", press(PcKey::esc, none), types(27, 0x01)},
                    Case{"ctrl esc is esc", press(PcKey::esc, ctrl), types(27, 0x01)},
                    Case{"alt esc", press(PcKey::esc, alt), extended(0x01)},
                    Case{"backspace", press(PcKey::backspace, none), types(8, 0x0E)},
                    Case{"shift backspace", press(PcKey::backspace, shift), types(8, 0x0E)},
                    Case{"ctrl backspace", press(PcKey::backspace, ctrl), types(0x7F, 0x0E)},
                    Case{"alt backspace", press(PcKey::backspace, alt), extended(0x0E)},
                    Case{"unknown key", press(PcKey::other, ctrl), kNothing}),
    case_name);

// Ctrl keeps the low five bits of a letter, so 'z' gives 26. On other keys it works only where the
// key carries a character from '@' to '_': '6' carries '^', 0x5E, and gives 0x1E, while '1' and
// ',' give nothing. Alt drops the character and keeps a letter's scan code, but the digit row
// moves to a run from 0x78: '1' has scan 0x02 and gives 0x78, '-' has 0x0C and gives 0x82. Space
// ignores Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Characters, PcKeyCode,
    testing::Values(
        Case{"a", chr('a', none), types('a', 0x1E)},
        Case{"shift a", chr('a', shift), types('A', 0x1E)},
        Case{"shift m", chr('m', shift), types('M', 0x32)},
        Case{"ctrl a", chr('a', ctrl), types(1, 0x1E)},
        Case{"ctrl shift z is ctrl z", chr('z', ctrl | shift), types(26, 0x2C)},
        Case{"alt q", chr('q', alt), extended(0x10)}, Case{"alt p", chr('p', alt), extended(0x19)},
        Case{"alt a", chr('a', alt), extended(0x1E)}, Case{"alt l", chr('l', alt), extended(0x26)},
        Case{"alt x", chr('x', alt), extended(0x2D)}, Case{"alt m", chr('m', alt), extended(0x32)},
        Case{"alt shift x is alt x", chr('x', alt | shift), extended(0x2D)},
        Case{"digit 1", chr('1', none), types('1', 0x02)},
        Case{"shift 1", chr('1', shift), types('!', 0x02)},
        Case{"alt 1", chr('1', alt), extended(0x78)}, Case{"alt 9", chr('9', alt), extended(0x80)},
        Case{"alt 0", chr('0', alt), extended(0x81)},
        Case{"alt minus", chr('-', alt), extended(0x82)},
        Case{"alt equals", chr('=', alt), extended(0x83)},
        Case{"ctrl 2 is nul", chr('2', ctrl), extended(0x03)},
        Case{"ctrl 6", chr('6', ctrl), types(0x1E, 0x07)},
        Case{"ctrl minus", chr('-', ctrl), types(0x1F, 0x0C)},
        Case{"ctrl open bracket is esc", chr('[', ctrl), types(0x1B, 0x1A)},
        Case{"ctrl backslash", chr('\\', ctrl), types(0x1C, 0x2B)},
        Case{"ctrl 1 has no code", chr('1', ctrl), kNothing},
        Case{"ctrl comma has no code", chr(',', ctrl), kNothing},
        Case{"shift slash", chr('/', shift), types('?', 0x35)},
        Case{"alt semicolon", chr(';', alt), extended(0x27)},
        Case{"space", chr(' ', none), types(' ', 0x39)},
        Case{"ctrl space", chr(' ', ctrl), types(' ', 0x39)},
        Case{"no such key", chr('A', none), kNothing}),
    case_name);

// Each keypad key is its cursor key without NumLock and its digit with it, on the same scan code;
// the cursor block's own keys give the same codes.
TEST(PcKeypad, EachDigitIsItsCursorKeyOrItsDigit) {
  // There is no row for 5, which has no cursor key to compare with; the Keypad suite covers it.
  // The 10 is only a marker for this table and never reaches pc_key as a digit.
  const struct {
    int digit; // 10: the period
    PcKey cursor;
    uint8_t scan;
  } keys[] = {{0, PcKey::ins, 0x52},  {1, PcKey::end, 0x4F},  {2, PcKey::down, 0x50},
              {3, PcKey::pgdn, 0x51}, {4, PcKey::left, 0x4B}, {6, PcKey::right, 0x4D},
              {7, PcKey::home, 0x47}, {8, PcKey::up, 0x48},   {9, PcKey::pgup, 0x49},
              {10, PcKey::del, 0x53}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.digit);
    // The period is a PcKey of its own, not a keypad digit, so the marker row has to build its
    // press differently.
    const auto keypad = [&](bool numlock) {
      return k.digit == 10 ? press(PcKey::keypad_period, none, 0, 0, numlock)
                           : pad(k.digit, none, numlock);
    };
    EXPECT_EQ(vpc::pc_key(keypad(false)), extended(k.scan));
    // With NumLock the scan code stays that of the cursor key and only the character is added:
    // keypad 8 gives '8' with 0x48, where Up gives 0 with 0x48.
    EXPECT_EQ(vpc::pc_key(keypad(true)), types(k.digit == 10 ? '.' : char('0' + k.digit), k.scan));
    EXPECT_EQ(vpc::pc_key(press(k.cursor, none)), extended(k.scan));
  }
}

// Shift reverses NumLock for the one press: with both, or with neither, keypad 8 is Up, and with
// just one of them it is '8'. Ctrl is decided before that and gives the cursor key's Ctrl code in
// either state, so Ctrl with keypad 3 is 0x76 even under NumLock. The 5 without NumLock has no
// cursor key to fall back on and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Keypad, PcKeyCode,
    testing::Values(Case{"kp8 is up", pad(8, none, false), extended(0x48)},
                    Case{"kp8 with numlock is 8", pad(8, none, true), types('8', 0x48)},
                    Case{"shift kp8 with numlock is up", pad(8, shift, true), extended(0x48)},
                    Case{"shift kp8 is 8", pad(8, shift, false), types('8', 0x48)},
                    Case{"kp0 with numlock", pad(0, none, true), types('0', 0x52)},
                    Case{"kp period with numlock", press(PcKey::keypad_period, none, 0, 0, true),
                         types('.', 0x53)},
                    Case{"ctrl kp7 is ctrl home", pad(7, ctrl, false), extended(0x77)},
                    Case{"ctrl kp3 with numlock is ctrl pgdn", pad(3, ctrl, true), extended(0x76)},
                    Case{"ctrl kp period is ctrl del", press(PcKey::keypad_period, ctrl),
                         extended(0x93)},
                    Case{"kp5 without numlock", pad(5, none, false), kNothing},
                    Case{"alt kp digit is no key (a PC composes a code of them)",
                         pad(1, alt, false), kNothing}),
    case_name);

// These presses ask the machine for something, so their action is not type and their stroke stays
// empty. Enter needs only Alt, and Ctrl beside it changes nothing. F5 needs Ctrl without Alt:
// Ctrl-Shift-F5 is still a snapshot, but Ctrl-Alt-F5 is the program's Alt-F5, as the function key
// cases show. Shift-F5 stays an ordinary key, 0x54 + 4 = 0x58.
INSTANTIATE_TEST_SUITE_P(
    MachineKeys, PcKeyCode,
    testing::Values(
        Case{"alt enter", press(PcKey::enter, alt), {KeyAction::toggle_fullscreen, {}}},
        Case{"alt keypad enter",
             press(PcKey::keypad_enter, alt),
             {KeyAction::toggle_fullscreen, {}}},
        Case{"ctrl alt enter", press(PcKey::enter, ctrl | alt), {KeyAction::toggle_fullscreen, {}}},
        Case{"ctrl F5", fn(5, ctrl), {KeyAction::snapshot, {}}},
        Case{"ctrl shift F5", fn(5, ctrl | shift), {KeyAction::snapshot, {}}},
        Case{"shift F5 is the program's", fn(5, shift), extended(0x58)}),
    case_name);

TEST(KeyForCharacter, FindsTheKeyAndShiftOfEveryPrintableCharacter) {
  // Typing the key found must give back the character: the two halves of the table agree.
  for (int c = 0x20; c < 0x7F; ++c) {
    SCOPED_TRACE(c);
    const auto p = vpc::key_for_character(char(c));
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(p.has_value());
    const KeyResult r = vpc::pc_key(*p);
    EXPECT_EQ(r.action, KeyAction::type);
    EXPECT_EQ(r.stroke.ch, c);
    // A character with scan code 0 would pass the check above, yet no key on the keyboard could
    // have typed it.
    EXPECT_NE(r.stroke.scan, 0);
  }
  // The round trip would also accept another key that types the same character, so a few answers
  // are fixed here. The character held in the press is the unshifted one: '+' must come back as
  // '=' with Shift.
  const struct {
    char c;
    KeyPress key;
  } known[] = {{'A', chr('a', shift)}, {'+', chr('=', shift)}, {'"', chr('\'', shift)},
               {'~', chr('`', shift)}, {'/', chr('/', none)},  {' ', chr(' ', none)}};
  for (const auto& k : known) {
    SCOPED_TRACE(k.c);
    const auto p = vpc::key_for_character(k.c);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->character, k.key.character);
    EXPECT_EQ(p->shift, k.key.shift);
  }
  // Tab is refused although the Tab key types 9, since the lookup covers printable characters
  // only. 0x80 is negative where char is signed, so a table indexed by the plain char would be
  // read out of bounds.
  for (const char c : {'\t', '\x7F', '\x80', '\0'})
    EXPECT_FALSE(vpc::key_for_character(c).has_value()) << int(c);
}

// Case is ignored in modifiers, in key names and in a letter after Ctrl or Alt, but a letter
// standing alone keeps it: "Z" types 'Z' and "z" types 'z'. Modifiers may come in either order. A
// '-' at the end is the key itself, so "Alt--" is Alt with minus. "Ctrl-@" works through the key
// that carries '@', the 2, and gives its Ctrl code.
TEST(KeyScriptNames, NameModifiedKeysInAnyCase) {
  const struct {
    const char* name;
    KeyStroke key;
  } cases[] = {
      {"Shift-F2", {0, 0x55}},
      {"shift-f2", {0, 0x55}},
      {"CTRL-F4", {0, 0x61}},
      {"Alt-F3", {0, 0x6A}},
      {"Shift-Tab", {0, 0x0F}},
      {"Ctrl-Tab", {0, 0x94}},
      {"Alt-Tab", {0, 0xA5}},
      {"Ctrl-Home", {0, 0x77}},
      {"alt-end", {0, 0x9F}},
      {"Ctrl-Enter", {10, 0x1C}},
      {"Alt-X", {0, 0x2D}},
      {"alt-x", {0, 0x2D}},
      {"Alt-1", {0, 0x78}},
      {"Alt--", {0, 0x82}},
      {"Ctrl--", {0x1F, 0x0C}},
      {"Ctrl-A", {1, 0x1E}},
      {"ctrl-z", {26, 0x2C}},
      {"Shift-a", {'A', 0x1E}},
      {"Shift-1", {'!', 0x02}},
      {"Ctrl-Shift-F2", {0, 0x5F}},
      {"Shift-Ctrl-F2", {0, 0x5F}},
      {"Ctrl-Alt-F1", {0, 0x68}},
      {"Ctrl-Backspace", {0x7F, 0x0E}},
      {"Alt-Backspace", {0, 0x0E}},
      {"Alt-Esc", {0, 0x01}},
      {"Ctrl-Space", {' ', 0x39}},
      {"F11", {0, 0x85}},
      {"F12", {0, 0x86}},
      {"Shift-F12", {0, 0x88}},
      {"Ctrl-@", {0, 0x03}},
      {"F1", {0, 0x3B}},
      {"Tab", {9, 0x0F}},
      {"Z", {'Z', 0x2C}},
      {"z", {'z', 0x2C}},
      {"?", {'?', 0x35}},
      {"-", {'-', 0x0C}},
      {"*", {'*', 0x09}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStroke k;
    // Fatal, so that k is compared only after the lookup has succeeded.
    ASSERT_TRUE(vpc::key_by_name(c.name, k));
    EXPECT_EQ(k, c.key);
    // The same name must work inside a script with a repeat count. The "*" row makes this "**2",
    // which must be read as the asterisk key typed twice.
    const auto items = vpc::parse_key_script(std::string(c.name) + "*2");
    // Fatal, because the two lines below index the items.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].key, c.key);
    EXPECT_EQ(items[1].key, c.key);
  }
}

// Names are refused for three different reasons, each with its own message. The name is not a key
// at all, as with a leading zero in "F01", a modifier given twice or a '-' left over after "Up";
// or it is a real press that gives no code; or it is a press that pc_key turns into an action such
// as the snapshot.
TEST(KeyScriptNames, RefuseWhatNoPcKeyTypesAndTheWindowsOwnKeys) {
  const struct {
    const char* token;
    // A piece of the message and not all of it, so the wording around it may change.
    const char* says;
  } cases[] = {
      {"Ctrl-1", "types nothing"},
      {"Ctrl-,", "types nothing"},
      {"Ctrl-Alt-Del", "types nothing"},
      {"F13", "unknown key"},
      {"F0", "unknown key"},
      {"F01", "unknown key"},
      {"Ctrl-", "unknown key"},
      {"Shift-Shift-F1", "unknown key"},
      {"Meta-X", "unknown key"},
      {"Ctrl-Up-", "unknown key"},
      {"Alt-Enter", "window's own"},
      {"Ctrl-F5", "window's own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    KeyStroke k;
    EXPECT_FALSE(vpc::key_by_name(c.token, k));
    try {
      // The bad token stands between two others, so the error has to pick out the right one; the
      // checks below look for it in the message.
      vpc::parse_key_script(std::string("Down ") + c.token + " Esc");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining tokens are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const vpc::ScriptError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
      EXPECT_NE(what.find(c.token), std::string::npos) << what;
    }
  }
}

} // namespace
