// No window at all: the screen is seen only through snapshots.
#include "displays/display.h"

namespace vpc {
namespace {

class Headless final : public Display {
public:
  bool open(int, int, std::string&) override { return true; }
  void close() override {}
  void present(const Vga&) override {}
  DisplayEvent poll(const Vga&, Keyboard&) override { return DisplayEvent::none; }
  bool interactive() const override { return false; }
};

} // namespace

std::unique_ptr<Display> make_headless_display() { return std::make_unique<Headless>(); }

} // namespace vpc
