// The page's character set is what the program draws (tools/web/drawn_chars.h): a string the
// program gains is found where it is drawn, a text cell, a library or the console, and nothing
// else changes.
#include "pc/pc.h"
#include "program/app/run.h"
#include "program/host/probes.h"
#include "program/screen/primitives.h"
#include "support/fresh_program.h"
#include "tools/web/drawn_chars.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The program with three strings more, in GB2312 as its sources are compiled: 鑫淼 in a text
// cell, 森 in library 3, 焱 on the console, before its own start.
int WITH_MORE() {
  int driver = vpc::gfx::DETECT, mode = -1;
  vpc::gfx::register_driver(vpc::gfx::EGAVGA);
  vpc::gfx::start(&driver, &mode, "");
  PUTSTR(1, 1, "\xF6\xCE\xED\xB5", 2, 15);
  QJ("[{@24,24=3(7)1-1|1\xC9\xAD}]");
  std::fputs("\xEC\xCD\n", vpc::con());
  vpc::gfx::shutdown();
  return MAIN();
}

std::set<std::string> chars(const std::string& utf8) {
  std::set<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    while (i + n < utf8.size() && (uint8_t(utf8[i + n]) & 0xC0) == 0x80)
      ++n;
    out.insert(utf8.substr(i, n));
    i += n;
  }
  return out;
}

DrawnChars drawn(int (*program)()) {
  fresh_program();
  DrawnChars d = drawn_chars(program);
  fresh_program();
  return d;
}

TEST(DrawnChars, AStringTheProgramGainsIsFoundWhereItIsDrawn) {
  const DrawnChars plain = drawn(MAIN), more = drawn(WITH_MORE);
  const std::set<std::string> added = {"鑫", "淼", "森", "焱"};
  std::set<std::string> expected = chars(plain.text);
  for (const std::string& c : added) {
    EXPECT_FALSE(expected.count(c)) << c;
    expected.insert(c);
  }
  EXPECT_EQ(chars(more.text), expected);
  EXPECT_TRUE(chars(more.by_number.at(3)).count("森"));
  EXPECT_FALSE(chars(more.by_number.at(0)).count("森"));
  // Every other library was asked for what it was before.
  for (const auto& [number, text] : plain.by_number) {
    if (number == 3) continue;
    EXPECT_EQ(more.by_number.at(number), text) << number;
  }
}

TEST(DrawnChars, TheProgramsOwnScreensAndFailuresAreAllIn) {
  const DrawnChars d = drawn(MAIN);
  const std::set<std::string> text = chars(d.text);
  // The help box, the usage panel, a label at the end of the list, and each failure's message.
  for (const char* c :
       {"版", "权", "说", "明", "综", "艺", "请", "先", "方", "式", "存", "在", "内", "足", "误"})
    EXPECT_TRUE(text.count(c)) << c;
  for (const auto& [number, library] : d.by_number)
    EXPECT_TRUE(chars(library).count("汉")) << "the preview in library " << number;
  EXPECT_EQ(d.by_number.size(), 26u);
}

} // namespace
