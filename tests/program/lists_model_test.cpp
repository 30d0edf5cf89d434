// Long random key sequences against a small model of the two lists: after every key the
// program's state matches the model, the invariants of the records hold, and the sequences
// written are the model's; the file changes only when the run saves.
#include "expected_sequences.h"
#include "pc/machine/machine.h"
#include "pc/settings/keyscript.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/menus/style_list.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>
#include <random>

namespace {

struct Model {
  int slot = 0;
  int choice[4] = {0, 1, 2, 3};
  bool in_font = false;
  int highlight = 0, top = 0;

  // Applies KEY and returns what the program should write for it.
  std::vector<std::string> press(const std::string& key) {
    return in_font ? press_font(key) : press_style(key);
  }

  static int moved(const std::string& key, int cur, int last) {
    if (key == "Down") return std::min(cur + 1, last);
    if (key == "Up") return std::max(cur - 1, 0);
    if (key == "Home") return 0;
    if (key == "End") return last;
    return cur;
  }

  std::vector<std::string> press_style(const std::string& key) {
    if (key == "Tab" || key == "Enter" || key == "Right") {
      in_font = true;
      highlight = choice[slot];
      return show_highlight(-1);
    }
    const int old = slot;
    slot = moved(key, slot, 3);
    if (slot == old) return {};
    return expect::join({expect::style_entry(old, choice[old], false),
                         expect::style_entry(slot, choice[slot], true)});
  }

  std::vector<std::string> press_font(const std::string& key) {
    if (key == "Tab" || key == "Enter" || key == "Left" || key == "Esc") {
      in_font = false;
      if (key != "Esc") choice[slot] = highlight;
      return expect::join({{expect::font_row(highlight - top, highlight, false)},
                           expect::style_entry(slot, choice[slot], true)});
    }
    const int old = highlight;
    highlight = moved(key, highlight, 25);
    if (highlight == old) return {};
    return show_highlight(old);
  }

  std::vector<std::string> show_highlight(int old) {
    std::vector<std::string> out;
    if (highlight < top || highlight >= top + 9) {
      top = highlight + 9 < 26 ? highlight : 17;
      out = expect::font_window(top, highlight);
    } else {
      if (old >= 0) out.push_back(expect::font_row(old - top, old, false));
      out.push_back(expect::font_row(highlight - top, highlight, true));
    }
    out.push_back(expect::preview(SUBMENU.FONT[highlight]));
    return out;
  }
};

class ListsModelTest : public ProgramTest {};

TEST_F(ListsModelTest, RandomKeysFollowTheModel) {
  const std::vector<std::string> keys = {"Up",    "Down", "Home", "End", "Tab",    "Enter",
                                         "Right", "Left", "PgUp", "a",   "Ctrl-C", "Esc"};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto original = write_zel({0, 1, 3, 2});
    power_on();
    open_zel();
    ASSERT_EQ(READCFG(), 1);
    start_graphics();
    take_console();
    Model model;
    std::vector<std::string> expected;
    std::string last_key = "(start)";
    int presses = 0;
    const int length = 150 + int(random() % 150);
    const char* ending = nullptr;
    m().feed = [&](vpc::Keyboard& kb) {
      EXPECT_EQ(sequences(take_console()), expected) << "after " << last_key;
      EXPECT_EQ(MAINMENU.CURITEM, model.slot);
      EXPECT_EQ(EDITINGSUBMENU, model.in_font ? 1 : 0);
      for (int s = 0; s < 4; ++s)
        EXPECT_EQ(MAINMENU.FONT[s], model.choice[s]);
      EXPECT_TRUE(SUBMENU.CURTOP >= 0 && SUBMENU.CURTOP <= 17) << SUBMENU.CURTOP;
      EXPECT_TRUE(SUBMENU.CURITEM >= 0 && SUBMENU.CURITEM <= 25);
      if (model.in_font) {
        EXPECT_EQ(SUBMENU.CURITEM, model.highlight);
        EXPECT_EQ(SUBMENU.CURTOP, model.top);
        EXPECT_LE(SUBMENU.CURTOP, SUBMENU.CURITEM);
        EXPECT_LT(SUBMENU.CURITEM, SUBMENU.CURTOP + 9);
      }
      std::string key;
      if (++presses < length) {
        do
          key = keys[random() % keys.size()];
        while (key == "Esc" && !model.in_font);
      } else if (model.in_font) {
        key = "Esc";
      } else {
        static const char* endings[] = {"F2", "F4", "Esc"};
        ending = endings[random() % 3];
        key = ending;
      }
      if (!ending) expected = model.press(key);
      last_key = key;
      vpc::KeyStroke k;
      EXPECT_TRUE(vpc::key_by_name(key, k));
      kb.push(k);
      return true;
    };
    const int status = until_power_off([] { EDITMAINMENU(); });
    ASSERT_NE(ending, nullptr);
    auto after = read_zel();
    if (std::string(ending) == "F2") {
      EXPECT_EQ(status, 0);
      const int order[4] = {0, 1, 3, 2};
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(after[32 + k], SUBMENU.FONT[model.choice[order[k]]]) << "byte " << 32 + k;
      for (int k = 0; k < 4; ++k)
        after[32 + k] = original[32 + k];
    } else {
      EXPECT_EQ(status, std::string(ending) == "F4" ? 0 : -1);
    }
    EXPECT_EQ(after, original);
    if (FP) {
      std::fclose(FP);
      FP = nullptr;
    }
  }
}

} // namespace
