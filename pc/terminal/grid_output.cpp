#include "terminal/grid_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vpc::terminal {
namespace {

// The 16 colours most terminals start with (xterm's).
constexpr std::array<Rgb8, 16> kBasic = {{{0, 0, 0},
                                          {205, 0, 0},
                                          {0, 205, 0},
                                          {205, 205, 0},
                                          {0, 0, 238},
                                          {205, 0, 205},
                                          {0, 205, 205},
                                          {229, 229, 229},
                                          {127, 127, 127},
                                          {255, 0, 0},
                                          {0, 255, 0},
                                          {255, 255, 0},
                                          {92, 92, 255},
                                          {255, 0, 255},
                                          {0, 255, 255},
                                          {255, 255, 255}}};

int distance(Rgb8 a, Rgb8 b) {
  const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return r * r + g * g + bl * bl;
}

int nearest_basic(Rgb8 c) {
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (distance(c, kBasic[size_t(i)]) < distance(c, kBasic[size_t(best)])) best = i;
  return best;
}

// The nearest of the 6 x 6 x 6 cube and the grey ramp (16-255), which every such terminal shows
// alike.
int nearest_indexed(Rgb8 c) {
  const auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
  const auto value = [](int l) { return l == 0 ? 0 : 55 + 40 * l; };
  const int r = level(c.r), g = level(c.g), b = level(c.b);
  const Rgb8 cube{uint8_t(value(r)), uint8_t(value(g)), uint8_t(value(b))};
  const int grey = std::min(23, std::max(0, (c.r + c.g + c.b) / 3 - 3) / 10);
  const auto gv = uint8_t(8 + 10 * grey);
  return distance(c, cube) <= distance(c, {gv, gv, gv}) ? 16 + 36 * r + 6 * g + b : 232 + grey;
}

int brightness(Rgb8 c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

std::string colour(Rgb8 c, Colours depth, bool ground) {
  char out[24] = "";
  switch (depth) {
  case Colours::true_colour:
    std::snprintf(out, sizeof out, ";%d;2;%d;%d;%d", ground ? 48 : 38, c.r, c.g, c.b);
    break;
  case Colours::indexed:
    std::snprintf(out, sizeof out, ";%d;5;%d", ground ? 48 : 38, nearest_indexed(c));
    break;
  case Colours::basic: {
    const int i = nearest_basic(c);
    std::snprintf(out, sizeof out, ";%d", (i < 8 ? 30 : 82) + (ground ? 10 : 0) + i);
    break;
  }
  case Colours::none: break;
  }
  return out;
}

// The SGR sequence for CELL: its colours, or without colours reverse video where the ink is
// darker than the ground (a selection bar, a box of its own).
std::string attributes(const Cell& cell, const std::array<Rgb8, 16>& palette, Colours depth) {
  const Rgb8 fg = palette[cell.foreground & 15], bg = palette[cell.background & 15];
  if (depth == Colours::none) return brightness(bg) > brightness(fg) ? "\x1b[0;7m" : "\x1b[0m";
  return "\x1b[0" + colour(fg, depth, false) + colour(bg, depth, true) + "m";
}

std::string move_to(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

} // namespace

Colours colours_of(const char* term, const char* colorterm) {
  if (colorterm && (!std::strcmp(colorterm, "truecolor") || !std::strcmp(colorterm, "24bit")))
    return Colours::true_colour;
  const std::string t = term ? term : "";
  if (t.find("256color") != std::string::npos) return Colours::indexed;
  if (t.empty() || t == "dumb" || t.starts_with("vt1") || t.starts_with("vt2"))
    return Colours::none;
  return Colours::basic;
}

std::string grid_bytes(const TextGrid* before, const TextGrid& after,
                       const std::array<Rgb8, 16>& palette, Colours depth,
                       std::optional<TextGrid::Place> cursor) {
  if (before && (before->columns != after.columns || before->rows != after.rows)) before = nullptr;
  std::string out = "\x1b[?25l";
  if (!before) out += "\x1b[0m\x1b[2J";
  std::string sgr;
  for (int r = 0; r < after.rows; ++r) {
    int at = -1; // the cursor's column on this row, when known
    for (int c = 0; c < after.columns; ++c) {
      if (before && before->at(r, c) == after.at(r, c) &&
          !(c + 1 < after.columns && after.at(r, c + 1).text.empty() &&
            !(before->at(r, c + 1) == after.at(r, c + 1))))
        continue;
      int from = c;
      if (after.at(r, from).text.empty() && from > 0) --from;
      if (at != from) out += move_to(r, from);
      const Cell& cell = after.at(r, from);
      if (const std::string a = attributes(cell, palette, depth); a != sgr) out += sgr = a;
      out += cell.text;
      const bool wide = from + 1 < after.columns && after.at(r, from + 1).text.empty();
      at = from + (wide ? 2 : 1);
      c = at - 1;
    }
  }
  out += "\x1b[0m";
  if (cursor) out += move_to(cursor->row, cursor->column) + "\x1b[?25h";
  return out;
}

} // namespace vpc::terminal
