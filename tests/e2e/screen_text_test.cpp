// The screen's text through the built binary: text:PATH at a key wait and VPC_SCREEN_TEXT when
// the graphics shut down, each file against what the console log says the program drew (its
// display sequences, read here from the raw bytes) and the main screen's text cells; outputs that
// cannot be written.
#include "process.h"
#include "support/main_screen_cells.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <tuple>

namespace {

struct Line {
  int row, column, x, y, width, height, fg, bg;
  std::string font, text;
};

// The display sequences of the console log CONSOLE, each later one at a place replacing an earlier
// one there, and the main screen's cells when CELLS, as the file lists them.
std::string expected(const std::string& console, bool cells) {
  static const std::regex seq("\x0E\\[\\{@(?:A|(\\d+),(\\d+))(?:=(\\d+))?\\((\\d+)\\)(\\d+)"
                              "([-|])(\\d+)([-|])(\\d+)(.*?)\\}\\]");
  std::map<std::pair<int, int>, Line> at;
  for (auto it = std::sregex_iterator(console.begin(), console.end(), seq);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const bool host = !m[1].matched;
    const int h = host ? 30 : std::stoi(m[1]), w = host ? 24 : std::stoi(m[2]);
    const int first = std::stoi(m[7]), second = std::stoi(m[9]);
    const int x = m[6] == "-" ? first : second, y = m[6] == "-" ? second : first;
    const std::string text = m[10];
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool pair = uint8_t(text[i]) >= 0xA1 && i + 1 < text.size();
      width += pair ? w : w / 2;
      i += pair;
    }
    at[{x, y}] = {(y + h / 2) / 18,
                  x / 8,
                  x,
                  y,
                  width,
                  h,
                  std::stoi(m[4]),
                  std::stoi(m[5]),
                  m[3].matched ? m[3].str() : "0",
                  utf8_of(text)};
  }
  std::vector<Line> lines;
  for (const auto& [place, line] : at)
    lines.push_back(line);
  if (cells)
    for (const CellsLine& c : kMainScreenCells)
      lines.push_back({c.row, c.column, c.column * 8, c.row * 18, int(gb(c.utf8).size()) * 8, 18,
                       c.fg, c.bg, "-", c.utf8});
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.row, a.x, a.y) < std::tie(b.row, b.x, b.y);
  });
  std::string out;
  for (const Line& l : lines) {
    for (const int n : {l.row, l.column, l.x, l.y, l.width, l.height, l.fg, l.bg})
      out += std::to_string(n) + "\t";
    out += l.font + "\t" + l.text + "\n";
  }
  return out;
}

class ScreenTextFiles : public ::testing::Test {
protected:
  void SetUp() override { write_file(dir.path / "ZEL.COM", zel_file('t', kStartRecord, 64)); }
  RunResult run(const std::string& keys, std::map<std::string, std::string> env = {}) {
    env["VPC_DISPLAY"] = "headless";
    env["VPC_KEYS"] = keys;
    env["VPC_CONSOLE_LOG"] = (dir.path / "console.log").string();
    return run_program({TYPOVARN_BINARY}, dir.path, env);
  }
  std::string path(const char* name) const { return (dir.path / name).string(); }
  std::string console() const { return read_file(dir.path / "console.log"); }
  ScratchDir dir;
};

TEST_F(ScreenTextFiles, TextAtAKeyWaitAndAtTheEndReadAsTheProgramDrew) {
  // The main screen, at the first wait and when Esc shuts the graphics down.
  RunResult r = run("text:" + path("first.txt") + " Esc", {{"VPC_SCREEN_TEXT", path("end.txt")}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string main_screen = expected(console(), true);
  EXPECT_EQ(read_file(dir.path / "first.txt"), main_screen);
  EXPECT_EQ(read_file(dir.path / "end.txt"), main_screen);
  EXPECT_NE(main_screen.find("\t1\t7\t0\t宋\n"), std::string::npos) << main_screen;

  // After moves in both lists, showing the screen after every earlier key; then after F2.
  r = run("Down Down Enter Down Down text:" + path("moved.txt") + " Enter F2",
          {{"VPC_SCREEN_TEXT", path("saved.txt")}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = console();
  const size_t taken = log.rfind("\x0E[{@A(7)1-207|255");
  ASSERT_NE(taken, std::string::npos); // Enter: the row drawn in the list's colours again
  const std::string moved = read_file(dir.path / "moved.txt");
  EXPECT_EQ(moved, expected(log.substr(0, taken), true));
  EXPECT_NE(moved.find("\t1\t7\t0\t  标宋简 04  \n"), std::string::npos) << moved;
  EXPECT_EQ(read_file(dir.path / "saved.txt"), expected(log, true));
  EXPECT_EQ(read_file(dir.path / "ZEL.COM"),
            zel_file('t', std::string("\0\1\3\4", 4), 64)); // 黑 on 标宋简 04: file byte 3
}

TEST_F(ScreenTextFiles, AScreenTextThatCannotBeWrittenEndsTheRunWithFour) {
  const std::string nowhere = path("no-such-folder/text.txt");
  const struct {
    const char* what;
    std::string keys;
    std::map<std::string, std::string> env;
    std::string why;
  } cases[] = {
      {"text:", "text:" + nowhere + " Esc", {}, nowhere + ": No such file or directory"},
      {"VPC_SCREEN_TEXT",
       "Esc",
       {{"VPC_SCREEN_TEXT", nowhere}},
       nowhere + ": No such file or directory"},
      {"text: on a full device", "text:/dev/full Esc", {}, "/dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.why.starts_with("/dev/full") && !std::filesystem::is_character_file("/dev/full"))
      continue;
    const RunResult r = run(c.keys, c.env);
    EXPECT_EQ(r.status, int(vpc::ExitStatus::snapshot_failed));
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.err, "typovarn: no screen text written to " + c.why + "\n");
    EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('t', kStartRecord, 64));
  }
  // Without a path, refused before the program starts.
  const RunResult r = run("text: Esc");
  EXPECT_EQ(r.status, int(vpc::ExitStatus::refused));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "typovarn: VPC_KEYS: 'text:' needs a path\n");
}

} // namespace
