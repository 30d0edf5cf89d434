// The screen's text as a file (the key script's text:PATH, VPC_SCREEN_TEXT): UTF-8, a line for
// each run in reading order, its fields separated by tabs, the text last:
//   ROW COLUMN X Y WIDTH HEIGHT FOREGROUND BACKGROUND FONT TEXT
// ROW and COLUMN on the text-cell grid, X to HEIGHT in pixels, the colours as indices 0-15, FONT
// the display sequence's font number or "-" for the host's text cells; TEXT as drawn, spaces kept.
// No run, no line: an empty file.
#pragma once

#include "screen_text/screen_text.h"

#include <span>
#include <string>

namespace vpc {

std::string text_lines(std::span<const TextRun> runs);

} // namespace vpc
