// The screen's text runs for the tests: one written from its place, and printed readably.
#pragma once

#include "pc/screen_text/screen_text.h"

#include <ostream>
#include <string>

namespace vpc {

inline void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "row " << r.row << " column " << r.column << " at " << r.x << "," << r.y << " " << r.width
      << "x" << r.height << " in " << int(r.foreground) << " on " << int(r.background) << " font "
      << r.font << ": \"" << r.text << "\"";
}

} // namespace vpc

// The run of TEXT (UTF-8) at X, Y of WIDTH x HEIGHT pixels in FG on BG, from FONT (a display
// sequence's, or ShownChar::kCells), with its place on the text-cell grid.
inline vpc::TextRun text_run(int x, int y, int width, int height, int fg, int bg, int font,
                             const std::string& text) {
  return {(y + height / 2) / 18, x / 8, x, y, width, height, uint8_t(fg), uint8_t(bg), font, text};
}
