// A build without a window: asking for one is answered as a desktop without a display is.
#include "../display.h"

namespace vpc {
namespace {

class NoWindow final : public Display {
public:
  bool open(int, int, std::string& why) override {
    why = "this build of typovarn has no window";
    return false;
  }
  void close() override {}
  void present(const Vga&) override {}
  DisplayEvent poll(const Vga&, Keyboard&) override { return DisplayEvent::none; }
  bool interactive() const override { return false; }
};

} // namespace

std::unique_ptr<Display> make_window_display(const Settings&, std::span<const ScriptItem>,
                                             std::function<std::string()>) {
  return std::make_unique<NoWindow>();
}

} // namespace vpc
