// A build without a window: asking for one is answered as a desktop without a display is.
#include "displays/display.h"
#include "messages/translation.h"
#include "platform.h"

namespace vpc {
namespace {

class NoWindow final : public Display {
public:
  bool open(int, int, std::string& why) override {
    // TRANSLATORS: Why there is no display; ends "no display: %s".
    why = _("this build has no window");
    return false;
  }
  void close() override {}
  void present(const Vga&) override {}
  DisplayEvent poll(const Vga&, Keyboard&) override { return DisplayEvent::none; }
  bool interactive() const override { return false; }
};

} // namespace

} // namespace vpc

namespace vpc::platform {

std::unique_ptr<Display> make_window(int, std::function<std::string()>) {
  return std::make_unique<NoWindow>();
}

} // namespace vpc::platform
