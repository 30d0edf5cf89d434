// The program's choices for the page's script: typovarn_choices() returns choices_json() (the
// four typefaces with the libraries they use now, and the font list's catalogue), a pointer to
// UTF-8 in the module's memory valid until the next call. Read as the program waits for a key
// and at a save, so that the page's list follows a choice taken in the font list and knows what
// a save wrote.
#include "launcher/choices.h"

#include <emscripten.h>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* typovarn_choices() {
  static std::string json;
  json = launcher::choices_json();
  return json.c_str();
}
