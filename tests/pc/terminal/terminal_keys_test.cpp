// The terminal's keys (pc/terminal/term_keys.cpp): the bytes terminals send, decoded by libtermkey
// as xterm's terminfo entry names them, give the keystroke the key script's name for the key gives;
// the terminal's answer for its attributes is no key, and tells of sixels.
#include "pc/devices/pc_keys.h"
#include "pc/settings/keyscript.h"
#include "pc/terminal/pixel_picture.h"
#include "pc/terminal/term_keys.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

struct TermKeyDeleter {
  void operator()(TermKey* tk) const { termkey_destroy(tk); }
};

// What BYTES decode to, through the machine's PC key table.
vpc::KeyResult decoded(const std::string& bytes) {
  const std::unique_ptr<TermKey, TermKeyDeleter> tk(termkey_new_abstract("xterm", 0));
  EXPECT_TRUE(tk);
  if (!tk) return {};
  termkey_push_bytes(tk.get(), bytes.data(), bytes.size());
  TermKeyKey key;
  TermKeyResult r = termkey_getkey(tk.get(), &key);
  if (r == TERMKEY_RES_AGAIN) r = termkey_getkey_force(tk.get(), &key);
  EXPECT_EQ(r, TERMKEY_RES_KEY) << "for the bytes of " << bytes.substr(1);
  const auto event = vpc::terminal::describe(key);
  return event ? vpc::translate_key(*event) : vpc::KeyResult{};
}

TEST(TerminalKeys, TypeWhatTheKeyScriptNamesAlike) {
  struct Case {
    const char* bytes;
    const char* name; // in a key script
  };
  const Case cases[] = {
      {"\x1b[A", "Up"},
      {"\x1bOB", "Down"},
      {"\x1b[D", "Left"},
      {"\x1b[C", "Right"},
      {"\x1b[H", "Home"},
      {"\x1b[F", "End"},
      {"\x1b[1~", "Home"},
      {"\x1b[4~", "End"},
      {"\x1b[5~", "PgUp"},
      {"\x1b[6~", "PgDn"},
      {"\t", "Tab"},
      {"\x1b[Z", "Shift-Tab"},
      {"\r", "Enter"},
      {"\x1b", "Esc"},
      {"\x1bOP", "F1"},
      {"\x1b[12~", "F2"},
      {"\x1b[24~", "F12"},
      {"\x1b[1;2R", "Shift-F3"},
      {"\x1b[15;3~", "Alt-F5"},
      {"\x1b[1;6Q", "Ctrl-Shift-F2"},
      {"\x1b[1;4S", "Alt-Shift-F4"},
      {"\x1b[1;5A", "Ctrl-Up"},
      {"\x1b[1;2B", "Shift-Down"},
      {"\x1b[6;5~", "Ctrl-PgDn"},
      {"\x1b[1;3H", "Alt-Home"},
      {"a", "a"},
      {"Q", "Q"},
      {" ", "Space"},
      {"\x03", "Ctrl-C"},
      {"\x1bx", "Alt-X"},
      {"\x7f", "Backspace"},
      {"\x1b[3~", "Del"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vpc::KeyResult r = decoded(c.bytes);
    const std::vector<vpc::ScriptItem> script = vpc::parse_key_script(c.name);
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(r.action, vpc::KeyAction::type);
    EXPECT_EQ(r.stroke, script[0].key);
  }
}

TEST(TerminalKeys, CtrlF5IsTheSnapshotAndUnknownKeysTypeNothing) {
  EXPECT_EQ(decoded("\x1b[15;5~").action, vpc::KeyAction::snapshot);
  EXPECT_EQ(decoded("\x1b[1;5P").action, vpc::KeyAction::type);      // Ctrl+F1
  EXPECT_EQ(decoded("\xe5\xae\x8b").action, vpc::KeyAction::ignore); // a hanzi typed
  EXPECT_EQ(decoded("\x1b[200~").action, vpc::KeyAction::ignore);    // a paste begins
  // Where terminfo names F13 and on, they are F1-F12 with modifiers (the Linux console's Shift+F1).
  EXPECT_EQ(decoded("\x1b[25~").stroke, vpc::parse_key_script("Shift-F1")[0].key);
}

TEST(TerminalKeys, TheTerminalsAttributesAreAnAnswerAndTellOfSixels) {
  struct Case {
    const char* bytes;
    bool answer, sixels;
  };
  const Case cases[] = {
      {"\x1b[?63;1;2;4;6;9;15;22c", true, true}, // xterm as a VT340
      {"\x1b[?62;1;6;9;22c", true, false},       // as a VT220
      {"\x1b[?4;6c", true, false},               // 4 as the class, not as sixels
      {"\x1b[?1;2c", true, false},               // a VT100
      {"\x1b[>41;379;0c", false, false},         // the secondary attributes
      {"\x1b[4~", false, false},                 // a key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes + 1);
    const std::unique_ptr<TermKey, TermKeyDeleter> tk(termkey_new_abstract("xterm", 0));
    termkey_push_bytes(tk.get(), c.bytes, std::strlen(c.bytes));
    TermKeyKey key;
    ASSERT_EQ(termkey_getkey(tk.get(), &key), TERMKEY_RES_KEY);
    const auto attributes = vpc::terminal::device_attributes(tk.get(), key);
    EXPECT_EQ(attributes.has_value(), c.answer);
    if (attributes) {
      EXPECT_EQ(vpc::terminal::sixels_in_attributes(*attributes), c.sixels);
    }
  }
}

} // namespace
