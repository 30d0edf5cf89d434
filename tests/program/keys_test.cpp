// Key codes through READKEY, and the About box that F1 opens from anywhere.
#include "pc/machine/machine.h"
#include "program/menus/keys.h"
#include "program/screen/primitives.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The tests queue a key script, call READKEY, and check the codes it returns or the pixels it
// leaves. F1 is handled inside READKEY, so the box is seen only through snap: entries in the
// script, which save the screen to a file while the call is still running. Those files are read
// back as palette indices and compared with the live screen.
class KeysTest : public ProgramTest {
protected:
  void start(const std::string& keys) {
    write_zel({0, 1, 3, 2});
    power_on(keys);
    open_zel();
    start_graphics();
  }
  std::vector<uint8_t> screen() {
    auto p = m().vga.pixels();
    return {p.begin(), p.end()};
  }
  std::vector<uint8_t> snapshot(const std::string& name) {
    Png png;
    EXPECT_TRUE(read_png((dir_ / name).string(), png)) << name;
    return png.index;
  }
};

TEST_F(KeysTest, ExtendedKeysComeBackNegatedAndOthersAsTheirCharacter) {
  // Extended keys give their scan code negated, so Down, scan code 80, comes back as -80 and
  // cannot be mistaken for the character P.
  const struct {
    const char* key;
    int code;
  } cases[] = {{"Down", -80}, {"Up", -72},   {"Left", -75}, {"Right", -77},  {"Home", -71},
               {"End", -79},  {"F2", -60},   {"F3", -61},   {"F4", -62},     {"F10", -68},
               {"PgUp", -73}, {"Enter", 13}, {"Tab", 9},    {"Esc", 27},     {"a", 97},
               {"Z", 90},     {"Ctrl-C", 3}, {"Space", 32}, {"Backspace", 8}};
  std::string script;
  for (const auto& c : cases)
    script += std::string(c.key) + " ";
  start(script);
  for (const auto& c : cases)
    EXPECT_EQ(READKEY(), c.code) << c.key;
}

TEST_F(KeysTest, F1AndTheKeyThatClosesTheBoxNeverReachTheCaller) {
  // Esc closes the first box, so Down is the first key returned. The next two F1s nest, a and b
  // close one box each, and Up is the second key returned.
  start("F1 Esc Down F1 F1 a b Up");
  EXPECT_EQ(READKEY(), -80);
  EXPECT_EQ(READKEY(), -72);
}

TEST_F(KeysTest, NestedAboutBoxRestoresTheScreenAsBeforeTheFirstF1) {
  const std::string a = (dir_ / "a.png").string(), b = (dir_ / "b.png").string(),
                    c = (dir_ / "c.png").string(), d = (dir_ / "d.png").string();
  // The shots show one box, two boxes, the inner one closed by x, and both closed by y. Down then
  // lets READKEY return.
  start("F1 snap:" + a + " F1 snap:" + b + " x snap:" + c + " y snap:" + d + " Down");
  // Every pixel of and around the saved rectangle distinct from its neighbours.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      m().vga.plot(x, y, uint8_t((x + 3 * y) % 16));
  // This is a copy, taken after the pattern is drawn and before READKEY can change the screen.
  const auto before = screen();
  EXPECT_EQ(READKEY(), -80);
  EXPECT_EQ(screen(), before);
  const auto first = snapshot("a.png");
  EXPECT_NE(first, before);
  EXPECT_EQ(snapshot("b.png"), first); // the second F1 draws the same box again
  EXPECT_EQ(snapshot("c.png"), first); // the first closing key leaves it up
  EXPECT_EQ(snapshot("d.png"), before);
  // The box covers exactly its rectangle; columns 481-503 and row 307 keep their pixels.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const size_t i = size_t(y) * 640 + x;
      // Both edges are inclusive, which makes the box 321 by 145 pixels.
      const bool in_box = x >= 160 && x <= 480 && y >= 162 && y <= 306;
      if (!in_box) {
        ASSERT_EQ(first[i], before[i]) << x << "," << y;
      }
    }
}

TEST_F(KeysTest, AboutBoxIsAFramedGreyBoxWithItsLines) {
  const std::string a = (dir_ / "a.png").string();
  start("F1 snap:" + a + " Esc Down");
  // The code returned does not matter here; the call is what runs the script and writes the
  // snapshot.
  READKEY();
  const auto box = snapshot("a.png");
  auto at = [&](int x, int y) { return box[size_t(y) * 640 + x]; };
  const int frame[6] = {10, 11, 12, 11, 10, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(at(160 + i, 234), frame[i]) << "inset " << i;
    EXPECT_EQ(at(480 - i, 234), frame[i]) << "inset " << i;
    EXPECT_EQ(at(320, 162 + i), frame[i]) << "inset " << i;
    EXPECT_EQ(at(320, 306 - i), frame[i]) << "inset " << i;
  }
  // The title line spans cells 29-50 of row 10 in white on grey; row 13 stays empty.
  int white = 0;
  for (int y = 180; y < 198; ++y)
    for (int x = 232; x < 408; ++x) {
      ASSERT_TRUE(at(x, y) == 15 || at(x, y) == 7) << x << "," << y;
      white += at(x, y) == 15;
    }
  EXPECT_GT(white, 100);
  for (int y = 234; y < 252; ++y)
    for (int x = 170; x < 470; ++x)
      ASSERT_EQ(at(x, y), 7) << x << "," << y;
}

} // namespace
