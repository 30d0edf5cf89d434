/*
 * Writes each run as one tab-separated line, in the order given.
 */
#include "screen_text/text_lines.h"

#include <cstdio>

namespace vpc {

std::string text_lines(std::span<const TextRun> runs) {
  std::string out;
  for (const TextRun& r : runs) {
    char fields[128];
    // Eight numbers and their tabs need at most 80 characters; the unbounded text stays out of the
    // buffer.
    std::snprintf(fields, sizeof fields, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t", r.row, r.column, r.x,
                  r.y, r.width, r.height, r.foreground, r.background);
    out += fields;
    out += r.font == ShownChar::kCells ? std::string("-") : std::to_string(r.font);
    out += '\t' + r.text + '\n';
  }
  return out;
}

} // namespace vpc
