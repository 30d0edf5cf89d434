#include "screen_text/text_lines.h"

namespace vpc {

std::string text_lines(std::span<const TextRun> runs) {
  std::string out;
  for (const TextRun& r : runs) {
    for (const int n :
         {r.row, r.column, r.x, r.y, r.width, r.height, int(r.foreground), int(r.background)})
      out += std::to_string(n) + '\t';
    out += (r.font == ShownChar::kCells ? std::string("-") : std::to_string(r.font)) + '\t';
    out += r.text + '\n';
  }
  return out;
}

} // namespace vpc
