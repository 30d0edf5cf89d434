// The screen on a terminal's grid (pc/terminal/text_grid.cpp, grid_output.cpp): the text where it
// was drawn and as wide as the terminal shows it, frames as box-drawing characters, a selection
// found, and only what changed sent, in the colours the terminal has.
#include "pc/terminal/grid_output.h"
#include "pc/terminal/text_grid.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vpc::TextRun;
using vpc::terminal::Colours;
using vpc::terminal::TextGrid;

// A 640 x 480 picture in colour 1, with what a test draws on it.
struct Picture {
  // One palette index a pixel, row by row: the pixel (x, y) is at y * 640 + x.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 1);
  // R and B are exclusive, and nothing is clipped: the rectangle must lie within 640 x 480.
  void fill(int l, int t, int r, int b, uint8_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        pixels[size_t(y) * 640 + size_t(x)] = c;
  }
  // An outline LINE pixels thick.
  void outline(int l, int t, int r, int b, int line, uint8_t c) {
    // The four strips lie inside the rectangle and overlap at its corners, so the outline never
    // reaches past R or B.
    fill(l, t, r, t + line, c);
    fill(l, b - line, r, b, c);
    fill(l, t, l + line, b, c);
    fill(r - line, t, r, b, c);
  }
  vpc::Frame frame() const {
    vpc::Frame f{640, 480, pixels, {}};
    // Sixteen distinct colours, each part within a byte: colour 15 is {240, 120, 15}.
    for (size_t i = 0; i < 16; ++i)
      f.colours[i] = {uint8_t(i * 16), uint8_t(i * 8), uint8_t(255 - i * 16)};
    return f;
  }
};

// The defaults are ink 7 on ground 1, the colour a Picture starts with, so a plain run is not a
// reversed one.
TextRun run(int x, int y, int w, int h, std::string text, uint8_t fg = 7, uint8_t bg = 1) {
  TextRun r;
  r.x = x, r.y = y, r.width = w, r.height = h, r.foreground = fg, r.background = bg;
  r.text = std::move(text);
  return r;
}

// The right half of a wide character holds an empty text, so the characters join up without gaps.
// Offsets in the result are bytes, not columns.
std::string row_text(const TextGrid& g, int row) {
  std::string out;
  for (int c = 0; c < g.columns; ++c)
    out += g.at(row, c).text;
  return out;
}

TEST(TextGrid, TextStandsWhereItWasDrawnAsWideAsTheTerminalShowsIt) {
  Picture p;
  // A run 150 pixels down: its middle on row 7 of 25 (19.2 pixels a row), from column 26.
  const TextRun r = run(208, 135, 156, 30, "宋体简 00");
  const TextGrid g = vpc::terminal::lay_out(p.frame(), {&r, 1}, 80, 25);
  // A column is 640 / 80 = 8 pixels, so x 208 is column 26. Each hanzi takes two columns: 26, 28
  // and 30, then the blank at 32 and the digits at 33 and 34.
  EXPECT_EQ(g.at(7, 26).text, "宋");
  EXPECT_EQ(g.at(7, 27).text, ""); // its right half
  EXPECT_EQ(g.at(7, 28).text, "体");
  EXPECT_EQ(g.at(7, 32).text, " ");
  EXPECT_EQ(g.at(7, 33).text, "0");
  EXPECT_EQ(g.at(7, 34).text, "0");
  EXPECT_EQ(g.at(7, 33).foreground, 7);
  EXPECT_EQ(g.at(7, 33).background, 1);
  // At half the size it is the same text, half as far in.
  const TextGrid small = vpc::terminal::lay_out(p.frame(), {&r, 1}, 40, 12);
  EXPECT_NE(row_text(small, 3).find("宋体简 00"), std::string::npos) << row_text(small, 3);
  // Here a cell is 16 x 40 pixels: 208 / 16 = 13, and the run's middle, 150 / 40 = 3.75, falls in
  // row 3.
  EXPECT_EQ(small.at(3, 13).text, "宋");
}

TEST(TextGrid, AWideCharacterCutInHalfBecomesASpace) {
  Picture p;
  // The hanzi take columns 0-1 and 2-3; the x, later in the list, lands on column 1, the right
  // half of the first.
  const TextRun runs[] = {run(0, 0, 32, 16, "宋体"), run(8, 0, 8, 16, "x")};
  const TextGrid g = vpc::terminal::lay_out(p.frame(), runs, 80, 25);
  // The 5 counts bytes: the blank, the x and the three UTF-8 bytes of the hanzi left whole.
  EXPECT_EQ(row_text(g, 0).substr(0, 5), " x体");
}

TEST(TextGrid, FramesAreBoxDrawingAndFillsAreGround) {
  Picture p;
  p.outline(80, 96, 320, 288, 2, 15); // columns 10-39, rows 5-14
  p.fill(400, 96, 560, 288, 4);       // a filled panel, no frame
  const TextGrid g = vpc::terminal::lay_out(p.frame(), {}, 80, 25);
  EXPECT_EQ(g.at(5, 10).text, "┌");
  EXPECT_EQ(g.at(5, 20).text, "─");
  EXPECT_EQ(g.at(5, 39).text, "┐");
  EXPECT_EQ(g.at(10, 10).text, "│");
  EXPECT_EQ(g.at(14, 10).text, "└");
  EXPECT_EQ(g.at(14, 39).text, "┘");
  EXPECT_EQ(g.at(5, 10).foreground, 15);
  EXPECT_EQ(g.at(10, 20).text, " ");
  EXPECT_EQ(g.at(10, 20).background, 1);
  EXPECT_EQ(g.at(10, 60).text, " ");
  // The panel spans columns 50-69, so this cell is well inside it and shows the fill's colour as
  // its ground.
  EXPECT_EQ(g.at(10, 60).background, 4);
  // Text over a frame keeps its glyphs' strokes from being taken for lines.
  const TextRun over = run(72, 90, 32, 16, "一");
  // The run covers pixels 72-103, columns 9-12, but its one hanzi fills only columns 9 and 10.
  // Column 11 is past the text yet inside the run's rectangle, where the frame's top line must not
  // be read either.
  EXPECT_NE(vpc::terminal::lay_out(p.frame(), {&over, 1}, 80, 25).at(5, 11).text, "─");
}

TEST(TextGrid, ASelectionIsARunReversedOnItsGround) {
  Picture p;
  // The first run swaps the colours of the second: its ink is the picture's ground, 1. Only that
  // one counts as a selection, placed by row and column.
  const TextRun runs[] = {run(208, 135, 156, 30, "宋体简 00", 1, 7),
                          run(208, 165, 156, 30, "仿宋简 01", 7, 1)};
  const TextGrid g = vpc::terminal::lay_out(p.frame(), runs, 80, 25);
  ASSERT_EQ(g.selections.size(), 1u);
  EXPECT_EQ(g.selections[0], (TextGrid::Place{7, 26}));
}

TEST(GridOutput, OnlyWhatChangedIsSent) {
  Picture p;
  TextRun r = run(208, 135, 156, 30, "宋体简 00");
  const TextGrid before = vpc::terminal::lay_out(p.frame(), {&r, 1}, 80, 25);
  const auto palette = p.frame().colours;
  // No earlier grid means the whole screen is cleared and sent. grid_bytes needs no qualifier
  // because its TextGrid argument brings in vpc::terminal.
  const std::string whole = grid_bytes(nullptr, before, palette, Colours::indexed, std::nullopt);
  EXPECT_NE(whole.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(whole.find("宋体简 00"), std::string::npos);
  const std::string same = grid_bytes(&before, before, palette, Colours::indexed, std::nullopt);
  EXPECT_EQ(same.find("宋"), std::string::npos);
  // Identical grids may still cost a few bytes of control sequences, but no cells.
  EXPECT_LT(same.size(), 20u);
  r.text = "宋体简 07";
  const TextGrid after = vpc::terminal::lay_out(p.frame(), {&r, 1}, 80, 25);
  const std::string changed =
      grid_bytes(&before, after, palette, Colours::indexed, TextGrid::Place{7, 26});
  // Only the last digit differs, at row 7, column 34; the terminal counts from 1, hence 8;35. The
  // cursor's place {7, 26} becomes 8;27 in the same way.
  EXPECT_NE(changed.find("\x1b[8;35H"), std::string::npos) << changed;
  EXPECT_NE(changed.find('7'), std::string::npos);
  EXPECT_EQ(changed.find("宋"), std::string::npos);
  EXPECT_NE(changed.find("\x1b[8;27H\x1b[?25h"), std::string::npos); // the cursor, shown
}

TEST(GridOutput, ColoursAreTheNearestTheTerminalHas) {
  TextGrid g;
  g.columns = g.rows = 1;
  // One cell, made by hand: its text, then ink and ground as palette indexes.
  g.cells = {{"x", 1, 2}};
  std::array<vpc::Rgb8, 16> palette{};
  palette[1] = {0, 0, 170};    // blue ink
  palette[2] = {255, 255, 85}; // on light yellow
  struct Case {
    Colours depth;
    const char* sgr;
  };
  // In the 256-colour cube the levels are 0, 95, 135, 175, 215 and 255. Blue 170 is nearest 175,
  // level 3, giving 16 + 3 = 19; the yellow gives 16 + 36 * 5 + 6 * 5 + 1 = 227. Basic has blue
  // ink 34 and bright yellow ground 103; without colours the cell is only reversed.
  const Case cases[] = {{Colours::true_colour, "\x1b[0;38;2;0;0;170;48;2;255;255;85m"},
                        {Colours::indexed, "\x1b[0;38;5;19;48;5;227m"},
                        {Colours::basic, "\x1b[0;34;103m"},
                        {Colours::none, "\x1b[0;7m"}};
  for (const Case& c : cases) {
    // Skips the escape byte, so that the trace prints readably.
    SCOPED_TRACE(c.sgr + 1);
    EXPECT_NE(grid_bytes(nullptr, g, palette, c.depth, std::nullopt).find(c.sgr),
              std::string::npos);
  }
}

TEST(GridOutput, TheTerminalsColoursAreToldByItsName) {
  struct Case {
    const char *term, *colorterm;
    Colours depth;
  };
  // A COLORTERM of truecolor or 24bit lifts even plain xterm to true colour. Otherwise TERM's name
  // decides, and an empty COLORTERM promises nothing; with neither set, no colours are assumed.
  const Case cases[] = {{"xterm-256color", "truecolor", Colours::true_colour},
                        {"xterm", "24bit", Colours::true_colour},
                        {"tmux-256color", nullptr, Colours::indexed},
                        {"screen", nullptr, Colours::basic},
                        {"linux", "", Colours::basic},
                        {"vt100", nullptr, Colours::none},
                        {nullptr, nullptr, Colours::none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(none)");
    EXPECT_EQ(vpc::terminal::colours_of(c.term, c.colorterm), c.depth);
  }
}

} // namespace
