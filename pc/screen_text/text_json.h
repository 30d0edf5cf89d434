// The screen's text for a page's script, as JSON, with what changed since the script last read it:
//   {"width":640,"height":480,"columns":80,"rows":27,"runs":[RUN...],"gone":[RUN...]}
// WIDTH and HEIGHT the mode's pixels (0 outside a graphics mode), COLUMNS and ROWS its text-cell
// grid; RUNS the screen's runs in reading order, each
//   {"row":R,"column":C,"x":X,"y":Y,"width":W,"height":H,"foreground":F,"background":B,
//    "font":N,"text":"...","changed":true}
// (FONT null for the host's text cells; CHANGED true when the last reading had no run equal in
// every field), and GONE the last reading's runs that no run now equals, in the last reading's
// order, without "changed". The first reading has every run changed and none gone.
#pragma once

#include "screen_text/screen_text.h"

#include <string>
#include <vector>

namespace vpc {

class TextReadings {
public:
  // TEXT as it is now, against the last reading; this becomes the last reading.
  std::string read(const ScreenText& text);

private:
  std::vector<TextRun> last_;
};

} // namespace vpc
