// PLACEHOLDER until the window lands.
#include "display.h"
namespace vpc {
std::unique_ptr<Display> make_window_display(const Settings&, std::function<void()>) {
  return make_headless_display();
}
} // namespace vpc
