// The screen's text for the page's script: vpc_screen_text() returns the text as JSON
// (screen_text/text_json.h), every run with its place and colours, marked changed where the last
// call saw no run the same, and the runs gone since. A pointer to UTF-8 in the module's memory,
// valid until the next call; read with UTF8ToString, or ccall('vpc_screen_text', 'string').
// Outside a graphics mode there is no screen: width and height 0, no runs. The module ends with
// the run (end_run.cpp): what the page last read is the run's last screen.
#include "machine/machine.h"
#include "screen_text/text_json.h"

#include <emscripten.h>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* vpc_screen_text() {
  static vpc::TextReadings readings;
  static std::string json;
  static const vpc::ScreenText none;
  const vpc::Machine* m = vpc::current_machine();
  json = readings.read(m ? m->screen_text : none);
  return json.c_str();
}
