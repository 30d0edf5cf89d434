// A build without the terminal: asking for it is answered as a desktop without a display is, and
// a window asked for is never traded for it.
#include "displays/display.h"
#include "messages/translation.h"
#include "platform.h"

namespace vpc::platform {

std::unique_ptr<Display> make_terminal(const ScreenText&, TerminalMode) {
  // TRANSLATORS: Why there is no display; ends "no display: %s".
  return make_unavailable_display(_("this build cannot show the screen in a terminal"));
}

bool terminal_instead_of_window() { return false; }

} // namespace vpc::platform
