// The page's screen: the mode's pixels, recoloured through the DAC, on the page's canvas at one
// canvas pixel a machine pixel (the page scales and letterboxes it), and the page's key events as
// keystrokes. The page keeps the events in a queue; a poll takes what is there and never waits.
#include "devices/keyboard.h"
#include "displays/display.h"
#include "displays/window_layout.h"
#include "platform.h"
#include "web/dom_key.h"

#include <emscripten.h>
#include <vector>

namespace vpc {
namespace {

// clang-format off
EM_JS(void, page_open, (int width, int height, int scale), {
  Module.page.open(width, height, scale);
});
EM_JS(void, page_present, (const void* rgba, int size), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + size));
});
// The next key event: its flags, with its code and text written out; -1 when there is none, -2
// when the page is closing the run.
EM_JS(int, page_next_key, (char* code, int code_size, char* text, int text_size), {
  const key = Module.page.nextKey();
  if (key === null) return -1;
  if (key === 'closed') return -2;
  stringToUTF8(key.code, code, code_size);
  stringToUTF8(key.text, text, text_size);
  return key.flags;
});
EM_JS(void, page_fullscreen, (), {
  Module.page.fullscreen();
});
// clang-format on

// A colour as the canvas's RGBA bytes hold it, read as one little-endian word.
uint32_t rgba(Rgb8 c) { return c.r | c.g << 8 | c.b << 16 | 0xFFu << 24; }

class Canvas final : public Display {
public:
  explicit Canvas(int scale) : scale_(scale) {}

  bool open(int width, int height, std::string&) override {
    size_ = {width, height};
    // Every present writes every pixel; zeros are set as one block, where a colour would be
    // stored pixel by pixel.
    pixels_.clear();
    pixels_.resize(size_t(width) * size_t(height));
    page_open(width, height, scale_);
    open_ = true;
    return true;
  }

  // The page keeps the last picture: it is the screen the run ended on.
  void close() override { open_ = false; }

  void present(const Vga& vga) override {
    if (!open_) return;
    const Frame frame = frame_of(vga);
    window::draw_letterboxed(frame, mapped_colours(frame, rgba), rgba({0, 0, 0}), pixels_, size_,
                             size_.w);
    page_present(pixels_.data(), int(pixels_.size() * sizeof(uint32_t)));
  }

  DisplayEvent poll(const Vga& vga, Keyboard& keys) override {
    char code[32], text[16];
    while (!keys.ready()) {
      const int flags = page_next_key(code, sizeof code, text, sizeof text);
      if (flags == -1) break;
      if (flags == -2) return DisplayEvent::closed;
      const KeyOutcome k = web::translate({code, text, unsigned(flags)});
      switch (k.action) {
      case KeyAction::type:
        for (const KeyStroke s : k.strokes)
          keys.push(s);
        break;
      case KeyAction::toggle_fullscreen:
        page_fullscreen();
        present(vga);
        break;
      // A page writes no files, so it takes no snapshots.
      case KeyAction::snapshot:
      case KeyAction::ignore: break;
      }
    }
    return DisplayEvent::none;
  }

  bool interactive() const override { return open_; }

private:
  const int scale_;
  bool open_ = false;
  window::Size size_;
  std::vector<uint32_t> pixels_;
};

} // namespace

} // namespace vpc

namespace vpc::platform {

// The page's display is its window.
std::unique_ptr<Display> make_window(int scale, std::function<std::string()>) {
  return std::make_unique<Canvas>(scale);
}

} // namespace vpc::platform
