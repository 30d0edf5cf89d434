// The screen's text of the program's own screens, against what the program drew: every display
// sequence of the console log that nothing drew over, each read as its library shows it, and the
// lines it wrote into text cells; the lists after moves, the preview's library, the About box and
// what comes back when it closes.
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/gb2312.h"
#include "pc/glyphs/traditional.h"
#include "pc/qj/sequence.h"
#include "program/fonts/settings_record.h"
#include "program/menus/keys.h"
#include "program/menus/style_list.h"
#include "program/screen/main_screen.h"
#include "support/main_screen_cells.h"
#include "support/program_fixture.h"
#include "support/text_runs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using vpc::TextRun;
constexpr int kCells = vpc::ShownChar::kCells;

// What the display sequence SEQ shows as text: its extent, colours and font number, the text
// decoded and, in a traditional library, in traditional forms.
TextRun shown(const std::string& seq) {
  static const vpc::FontMap map;
  const auto s = vpc::qj::parse_sequence(seq);
  EXPECT_TRUE(s) << seq;
  if (!s) return {};
  const int w = s->host_size ? 24 : s->width, h = s->host_size ? 30 : s->height;
  const int font = s->font.value_or(0);
  const bool traditional = map.library(map.slot(font)).traditional;
  std::string text;
  int width = 0;
  for (size_t i = 0; i < s->text.size();) {
    const auto b = uint8_t(s->text[i]);
    if (b >= 0xA1 && i + 1 < s->text.size()) {
      const char32_t cp = vpc::gb2312_to_unicode(b, uint8_t(s->text[i + 1]));
      vpc::append_utf8(traditional ? vpc::traditional_form(cp) : cp, text);
      width += w;
      i += 2;
    } else {
      text += char(b);
      width += w / 2;
      ++i;
    }
  }
  return text_run(s->x, s->y, width, h, s->foreground, s->background, font, text);
}

// UTF8 written into text cells from COLUMN of ROW by the program's PUTSTR, in FG on BG.
TextRun in_cells(int row, int column, const std::string& utf8, int fg, int bg) {
  return text_run(column * 8, row * 18, int(gb(utf8).size()) * 8, 18, fg, bg, kCells, utf8);
}

// The main screen's text cells.
const std::vector<TextRun> kUsage = [] {
  std::vector<TextRun> out;
  for (const CellsLine& l : kMainScreenCells)
    out.push_back(in_cells(l.row, l.column, l.utf8, l.fg, l.bg));
  return out;
}();

// The screen CONSOLE's sequences leave, a later one at a place replacing an earlier one there,
// with CELLS, in reading order.
std::vector<TextRun> drawn(const std::string& console, std::vector<TextRun> cells) {
  std::map<std::pair<int, int>, TextRun> at;
  for (const std::string& seq : sequences(console)) {
    const TextRun r = shown(seq);
    at[{r.x, r.y}] = r;
  }
  for (const auto& [place, r] : at)
    cells.push_back(r);
  std::sort(cells.begin(), cells.end(), [](const TextRun& a, const TextRun& b) {
    return std::tie(a.row, a.x, a.y) < std::tie(b.row, b.x, b.y);
  });
  return cells;
}

// The runs of RUNS drawn in FG on BG.
std::vector<std::string> in_colours(const std::vector<TextRun>& runs, int fg, int bg) {
  std::vector<std::string> out;
  for (const TextRun& r : runs)
    if (r.foreground == fg && r.background == bg) out.push_back(r.text);
  return out;
}

class ScreenTextOfTheProgram : public ProgramTest {
protected:
  void start(const std::string& keys = "") {
    write_zel({0, 1, 3, 2});
    power_on(keys);
    open_zel();
    ASSERT_EQ(READCFG(), 1);
    start_graphics();
    DRAWMAINSCREEN();
  }
  std::vector<TextRun> runs() { return m().screen_text.runs(); }
};

TEST_F(ScreenTextOfTheProgram, TheMainScreenReadsAsTheProgramDrewIt) {
  start();
  const std::string console = take_console();
  EXPECT_EQ(sequences(console).size(), 19u);
  EXPECT_EQ(runs(), drawn(console, kUsage));
  // The title first, then row by row: 宋 beside its library and the list's first rows.
  ASSERT_GE(runs().size(), 5u);
  EXPECT_EQ(runs()[0].text, "ZEL 字 体 设 置");
  EXPECT_EQ(in_colours(runs(), 1, 7), (std::vector<std::string>{"宋"}));
}

TEST_F(ScreenTextOfTheProgram, BothListsAfterMovesShowTheirHighlightAndThePreviewItsLibrary) {
  const struct {
    const char* keys;
    std::vector<std::string> highlighted; // in the selection's colours, 1 on 7
    int preview;                          // the preview's font number
    std::string preview_text;
  } cases[] = {
      {"Down Down Enter Down Down", {"  标宋简 04  ", "黑"}, 4, "汉字系统"},
      // The list scrolled to its end; its rows are the catalogue's last nine.
      {"Enter End", {"宋", "  综艺繁 33  "}, 33, "漢字系統"},
      // A traditional library taken for 宋: its preview in traditional forms, its name beside 宋
      // as the style list writes it.
      {"Enter Down*14 Enter", {"宋"}, 20, "漢字系統"},
      {"Down Down Down Enter Up Tab Up", {"黑"}, 2, "汉字系统"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    start(c.keys);
    EXPECT_EQ(until_power_off([] { EDITMAINMENU(); }), int(vpc::ExitStatus::keys_ran_out));
    const std::vector<TextRun> now = runs();
    EXPECT_EQ(now, drawn(take_console(), kUsage));
    EXPECT_EQ(in_colours(now, 1, 7), c.highlighted);
    const auto preview = std::find_if(now.begin(), now.end(),
                                      [](const TextRun& r) { return r.x == 387 && r.y == 127; });
    ASSERT_NE(preview, now.end());
    EXPECT_EQ(preview->font, c.preview);
    EXPECT_EQ(preview->text, c.preview_text);
    EXPECT_EQ(in_colours(now, 14, 9), (std::vector<std::string>{c.preview_text}));
  }
}

TEST_F(ScreenTextOfTheProgram, TheAboutBoxReadsWhileOpenAndLeavesTheTextUnderItAsItWas) {
  for (const char* keys : {"F1", "F1 F1 x"}) {
    SCOPED_TRACE(keys);
    start(keys);
    const std::vector<TextRun> before = runs();
    std::vector<TextRun> open;
    at_next_wait([&] { open = runs(); }, "Esc");
    EXPECT_EQ(until_power_off([] { READKEY(); }), int(vpc::ExitStatus::keys_ran_out));
    // The box's own lines; the screen as it was wherever the box does not reach.
    const std::vector<TextRun> lines = {
        in_cells(10, 29, " KORVA 3.0 ZEL字体设置", 15, 7), in_cells(11, 34, " 版本１．０", 15, 7),
        in_cells(12, 26, "版权所有 (C) typovarn", 0, 7), in_cells(14, 27, "版权年份：2026年", 0, 7),
        in_cells(15, 27, "制作：typovarn 开发组", 0, 7)};
    for (const TextRun& line : lines)
      EXPECT_NE(std::find(open.begin(), open.end(), line), open.end()) << line.text;
    const auto apart = [](const TextRun& r) {
      return r.x > 480 || r.x + r.width <= 160 || r.y > 306 || r.y + r.height <= 162;
    };
    const auto inside = [](const TextRun& r) {
      return r.x >= 160 && r.x + r.width <= 481 && r.y >= 162 && r.y + r.height <= 307;
    };
    std::vector<TextRun> before_apart;
    std::copy_if(before.begin(), before.end(), std::back_inserter(before_apart), apart);
    for (const TextRun& r : before_apart)
      EXPECT_NE(std::find(open.begin(), open.end(), r), open.end()) << r.text;
    // Else only what was there already and the lines the box cut, from its right edge on: usage
    // rows 12, 14, 15, 16.
    const auto cut = [](const TextRun& r) {
      return r.font == kCells && r.background == 2 && r.x >= 480 && r.x < 496;
    };
    for (const TextRun& r : open)
      EXPECT_TRUE(std::find(before.begin(), before.end(), r) != before.end() ||
                  std::find(lines.begin(), lines.end(), r) != lines.end() || cut(r))
          << r.text;
    EXPECT_EQ(std::count_if(open.begin(), open.end(), cut), 4);
    EXPECT_EQ(std::count_if(open.begin(), open.end(), inside), std::ptrdiff_t(lines.size()));
    // The font list's rows 1 to 5 are under the box.
    EXPECT_EQ(std::count_if(open.begin(), open.end(),
                            [](const TextRun& r) { return r.x == 207 && r.y > 135 && r.y < 315; }),
              0);
    // A usage line the box cuts reads from where the box ends.
    EXPECT_NE(std::find(open.begin(), open.end(),
                        text_run(480, 270, 112, 18, 14, 2, kCells, "名称，先在左边")),
              open.end());
    // Closed: the box's text gone, what was under it back.
    EXPECT_EQ(runs(), before);
  }
}

} // namespace
