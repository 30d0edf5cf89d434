// The screen's text: every character the machine was asked to draw and still shows, with its box
// on the screen (pixels) and its colours, the words of the picture for screen readers, scripts and
// tests. The drawers tell it what they draw: the host's text cells each character of a cell, the
// special-display program each character of a sequence; what paints an area (a bar, the extent of
// a sequence, a cell, an image put back) covers it first, and a character whose box has its middle
// pixel in a covered area is forgotten. Lines do not cover: a line through a word leaves it
// legible. An image got from the screen keeps the characters it holds; when the same bytes are put
// back, anywhere, those characters come back with them.
//
// The text is read as runs: characters side by side on the same pixel row, of one height, font and
// colours, joined, in reading order, placed in pixels and on the host's text-cell grid (8 x 18
// cells: 80 x 27 at 640 x 480, the last row cut short).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vpc {

// A rectangle of the screen in pixels; right and bottom exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A character on the screen.
struct ShownChar {
  static constexpr int kCells = -1;           // FONT of the host's text cells
  static constexpr char32_t kBox = U'\uFFFD'; // a hollow box: what was not drawn as a character

  int x = 0, y = 0, width = 0, height = 0; // its box, pixels
  char32_t code_point = kBox;              // as shown: a traditional library's traditional form
  uint8_t foreground = 0, background = 0;  // colour indices 0-15
  int font = kCells;                       // a display sequence's font number, or kCells
};

// Characters of one run, read as one.
struct TextRun {
  int row = 0, column = 0;                 // the cell row of its middle, the cell of its left edge
  int x = 0, y = 0, width = 0, height = 0; // pixels: the boxes of its characters together
  uint8_t foreground = 0, background = 0;
  int font = ShownChar::kCells;
  std::string text; // UTF-8
  bool operator==(const TextRun&) const = default;
};

class ScreenText {
public:
  // A new mode of WIDTH x HEIGHT pixels (0 x 0: none): nothing shown, no image kept.
  void clear(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // The text-cell grid over the screen: every cell that shows a pixel of it.
  int columns() const;
  int rows() const;

  // AREA was painted over.
  void cover(PixelRect area);
  // C is drawn over whatever was at its box.
  void show(const ShownChar& c);
  // C is drawn beside others drawn with it, its box already covered.
  void add(const ShownChar& c);

  // IMAGE, the graphics library's image of WIDTH x HEIGHT pixels from LEFT, TOP, was got from
  // the screen, or put there.
  void got_image(int left, int top, int width, int height, std::span<const uint8_t> image);
  void put_image(int left, int top, int width, int height, std::span<const uint8_t> image);

  // The runs in reading order: by row, then from left to right.
  std::vector<TextRun> runs() const;

private:
  struct Kept {
    std::vector<uint8_t> image;
    std::vector<ShownChar> chars; // their boxes from the image's top-left
  };
  // The images a program got and may put back: a few, the newest first.
  static constexpr size_t kKeptImages = 4;

  // The screen's part of WIDTH x HEIGHT pixels from LEFT, TOP (any ints).
  PixelRect on_screen(int left, int top, int width, int height) const;

  // The bucket of text-cell rows that holds C's middle.
  std::vector<ShownChar>& bucket_of(const ShownChar& c);

  int width_ = 0, height_ = 0;
  // The characters by the text-cell row of their middle: painting an area looks at its rows only.
  std::vector<std::vector<ShownChar>> rows_;
  std::vector<Kept> kept_;
};

} // namespace vpc
