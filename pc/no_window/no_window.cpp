// A build without a window: asking for one is answered as a desktop without a display is.
#include "displays/display.h"
#include "messages/translation.h"
#include "platform.h"

namespace vpc::platform {

std::unique_ptr<Display> make_window(int, std::function<std::string()>) {
  // TRANSLATORS: Why there is no display; ends "no display: %s".
  return make_unavailable_display(_("this build has no window"));
}

} // namespace vpc::platform
