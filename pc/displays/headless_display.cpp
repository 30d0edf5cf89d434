// No window at all: the screen is seen only through snapshots. And none to be had: a display
// that cannot open, for a build without the one asked for.
#include "displays/display.h"

namespace vpc {
namespace {

class Headless final : public Display {
public:
  // Headless when WHY is empty; else never open, saying WHY.
  explicit Headless(std::string why = {}) : why_(std::move(why)) {}
  bool open(int, int, std::string& why) override {
    why = why_;
    return why_.empty();
  }
  void close() override {}
  void present(const Vga&) override {}
  DisplayEvent poll(const Vga&, Keyboard&) override { return DisplayEvent::none; }
  bool interactive() const override { return false; }

private:
  const std::string why_;
};

} // namespace

std::unique_ptr<Display> make_headless_display() { return std::make_unique<Headless>(); }

std::unique_ptr<Display> make_unavailable_display(std::string why) {
  return std::make_unique<Headless>(std::move(why));
}

} // namespace vpc
