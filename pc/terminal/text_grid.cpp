#include "terminal/text_grid.h"

#include "glyphs/gb2312.h"

#include <algorithm>
#include <array>

namespace vpc::terminal {
namespace {

// A cell's part of the picture: pixels [x0, x1) x [y0, y1).
struct Box {
  int x0, y0, x1, y1;
};

Box box_of(const Frame& f, int row, int column, int rows, int columns) {
  return {column * f.width / columns, row * f.height / rows, (column + 1) * f.width / columns,
          (row + 1) * f.height / rows};
}

uint8_t pixel(const Frame& f, int x, int y) {
  return f.pixels[size_t(y) * size_t(f.width) + size_t(x)] & 15;
}

uint8_t ground_of(const Frame& f, const Box& b) {
  std::array<int, 16> count{};
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      ++count[pixel(f, x, y)];
  return uint8_t(std::max_element(count.begin(), count.end()) - count.begin());
}

// The colour of a line of one colour from (X, Y) for N pixels along (DX, DY); -1: none.
int line_along(const Frame& f, int x, int y, int dx, int dy, int n) {
  const uint8_t first = pixel(f, x, y);
  for (int i = 1; i < n; ++i)
    if (pixel(f, x + dx * i, y + dy * i) != first) return -1;
  return first;
}

// The colour of a thin line along an arm of a cell: parallel lines of one colour, other than
// GROUND, N pixels long from (X, Y) stepping (DX, DY), the band of them at most a third of the
// cell across (ACROSS pixels, stepping (SX, SY)) and of another colour on both sides; -1: none.
int arm(const Frame& f, uint8_t ground, int x, int y, int dx, int dy, int n, int sx, int sy,
        int across) {
  const auto at = [&](int i) {
    const int px = x + sx * i, py = y + sy * i;
    if (px < 0 || py < 0 || px >= f.width || py >= f.height || px + dx * (n - 1) >= f.width ||
        py + dy * (n - 1) >= f.height)
      return -1;
    return line_along(f, px, py, dx, dy, n);
  };
  for (int i = 0; i < across;) {
    const int c = at(i);
    int end = i + 1;
    while (end < across && at(end) == c)
      ++end;
    if (c >= 0 && c != ground && (end - i) * 3 <= across && at(i - 1) != c && at(end) != c)
      return c;
    i = end;
  }
  return -1;
}

// The box-drawing character of the lines through a cell, by the arms it has (left, right, up,
// down), and the lines' colour; none when no line crosses it.
bool box_drawing(const Frame& f, const Box& b, uint8_t ground, Cell& cell) {
  const int mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  // Each from a pixel beyond the cell's edge: a line that ends at the edge has no arm there.
  const std::array<int, 4> arms = {
      arm(f, ground, b.x0 - 1, b.y0, 1, 0, mx - b.x0 + 2, 0, 1, h), // left
      arm(f, ground, mx, b.y0, 1, 0, b.x1 - mx + 1, 0, 1, h),       // right
      arm(f, ground, b.x0, b.y0 - 1, 0, 1, my - b.y0 + 2, 1, 0, w), // up
      arm(f, ground, b.x0, my, 0, 1, b.y1 - my + 1, 1, 0, w)};      // down
  int which = 0, colour = -1;
  for (size_t i = 0; i < arms.size(); ++i)
    if (arms[i] >= 0) which |= 1 << i, colour = arms[i];
  // Indexed by arms: left 1, right 2, up 4, down 8.
  static constexpr std::array<const char*, 16> kBoxes = {
      nullptr, "─", "─", "─", "│", "┘", "└", "┴", "│", "┐", "┌", "┬", "│", "┤", "├", "┼"};
  if (!kBoxes[size_t(which)]) return false;
  cell.text = kBoxes[size_t(which)];
  cell.foreground = uint8_t(colour);
  return true;
}

// The code points of UTF-8 TEXT.
std::vector<char32_t> code_points(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + size_t(k) < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
    out.push_back(c);
    i += size_t(n);
  }
  return out;
}

// Whether RUN shows a selection: the ground on both sides of it is its foreground colour and not
// its background, as a bar in reversed colours is.
bool selected(const Frame& f, const TextRun& run) {
  const int y = run.y + run.height / 2, left = run.x - 2, right = run.x + run.width + 1;
  if (y < 0 || y >= f.height || left < 0 || right >= f.width) return false;
  const uint8_t l = pixel(f, left, y), r = pixel(f, right, y);
  return l == r && l == run.foreground && l != run.background;
}

void put_run(const Frame& f, const TextRun& run, TextGrid& grid) {
  const int row = std::clamp((run.y + run.height / 2) * grid.rows / f.height, 0, grid.rows - 1);
  const std::vector<char32_t> chars = code_points(run.text);
  // Side by side from where the run starts, each as wide as the terminal shows it.
  int column = std::clamp(run.x * grid.columns / f.width, 0, grid.columns - 1);
  for (char32_t c : chars) {
    const int shown = terminal_width(c);
    const int cells = shown;
    if (column + cells > grid.columns) break;
    // A wide character cut in half by this one is a space.
    if (grid.at(row, column).text.empty() && column > 0)
      grid.at(row, column - 1).text.assign(1, ' ');
    if (column + cells < grid.columns && grid.at(row, column + cells).text.empty())
      grid.at(row, column + cells).text.assign(1, ' ');
    grid.at(row, column) = {"", run.foreground, run.background};
    append_utf8(c, grid.at(row, column).text);
    for (int k = 1; k < cells; ++k)
      grid.at(row, column + k) = {"", run.foreground, run.background};
    column += cells;
  }
  if (selected(f, run)) grid.selections.push_back({row, run.x * grid.columns / f.width});
}

} // namespace

int terminal_width(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kWide[] = {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF},
                                    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
                                    {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
                                    {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}};
  for (const Range& r : kWide)
    if (c >= r.first && c <= r.last) return 2;
  return 1;
}

TextGrid lay_out(const Frame& frame, std::span<const TextRun> runs, int columns, int rows) {
  TextGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  grid.cells.resize(size_t(columns) * size_t(rows));
  if (frame.empty()) return grid;
  // Text covers the lines of its own glyphs: no box is looked for where a run was drawn.
  std::vector<bool> text(grid.cells.size());
  for (const TextRun& run : runs)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const Box b = box_of(frame, r, c, rows, columns);
        if (b.x1 > run.x && b.x0 < run.x + run.width && b.y1 > run.y && b.y0 < run.y + run.height)
          text[size_t(r) * size_t(columns) + size_t(c)] = true;
      }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Box b = box_of(frame, r, c, rows, columns);
      Cell& cell = grid.at(r, c);
      if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
      cell.background = ground_of(frame, b);
      cell.foreground = cell.background;
      if (!text[size_t(r) * size_t(columns) + size_t(c)])
        box_drawing(frame, b, cell.background, cell);
    }
  for (const TextRun& run : runs)
    put_run(frame, run, grid);
  return grid;
}

} // namespace vpc::terminal
