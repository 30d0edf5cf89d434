// The desktop window: the mode's framebuffer shown through SDL2 at an integer scale,
// nearest-neighbour, letterboxed in black when resized, and the desktop's keys turned into BIOS
// keystrokes. Everything is drawn in software into the window's own surface, so SDL never loads a
// GL stack. SDL starts with the graphics and stops when they shut down; its signal handlers stay
// off so that Ctrl-C and SIGTERM keep their usual meaning. A window lost under the run (its X
// server gone, or destroyed from outside: x11_watch.h) is a poll's lost, not Xlib's exit.
#include "displays/display.h"
#include "displays/window_icon.h"
#include "displays/window_layout.h"
#include "messages/error_line.h"
#include "messages/formatted.h"
#include "messages/translation.h"
#include "platform.h"
#include "sdl/desktop.h"
#include "sdl/sdl_key.h"
#include "sdl/sdl_library.h"
#include "sdl/window_size.h"
#include "sdl/x11_watch.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace vpc {
namespace {

struct WindowDeleter {
  const window::Sdl* sdl = nullptr;
  void operator()(SDL_Window* w) const { sdl->DestroyWindow(w); }
};
struct SurfaceDeleter {
  const window::Sdl* sdl = nullptr;
  void operator()(SDL_Surface* s) const { sdl->FreeSurface(s); }
};

class SdlWindow final : public Display {
public:
  SdlWindow(int scale, std::function<std::string()> title)
      : requested_scale_(scale), title_(std::move(title)) {}
  ~SdlWindow() override { close(); }

  bool open(int width, int height, std::string& why) override {
    close();
    if (!window::desktop_present(why)) return false;
    if (!(sdl_ = window::load_sdl(why))) return false;
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without these SDL on X11 backs the window with a GL texture and maps ~100 MB of GL.
    sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_->SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (window::start_video(*sdl_) != 0) {
      // TRANSLATORS: SDL's own reason, in English.
      why = formatted(_("the desktop cannot be reached (%s)"), sdl_->GetError());
      sdl_->Quit();
      return false;
    }
    sdl_started_ = true;
    const char* driver = sdl_->GetCurrentVideoDriver();
    if (!driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
      why = formatted(_("SDL's video driver '%s' shows nothing"), driver ? driver : "");
      close();
      return false;
    }

    SDL_Rect usable{};
    if (sdl_->GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const int scale = window::choose_scale(requested_scale_, {width, height}, {usable.w, usable.h});
    if (requested_scale_ > scale)
      // TRANSLATORS: The scale asked for, the desktop's usable width and height in pixels, the
      // scale used.
      error_line(formatted(_("VPC_SCALE=%d does not fit the desktop (%d x %d); the "
                             "window uses scale %d"),
                           requested_scale_, usable.w, usable.h, scale));
    window_ = {nullptr, WindowDeleter{sdl_}};
    const std::string title = title_ ? title_() : std::string(line_name());
    window_.reset(sdl_->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width * scale, height * scale, SDL_WINDOW_RESIZABLE));
    if (!window_) {
      why = formatted(_("no window could be made (%s)"), sdl_->GetError());
      close();
      return false;
    }
    // SDL's Wayland backend has no software surface of its own; better no window than a black one.
    if (!sdl_->GetWindowSurface(window_.get())) {
      why = formatted(_("the window cannot be drawn in software (%s)"), sdl_->GetError());
      close();
      return false;
    }
    watch_.emplace(*sdl_, window_.get());
    set_icon();
    // Keys only: SDL starts taking text at start-up, and an input method (fcitx, ibus) in Chinese
    // mode would catch letters for a candidate window the program never asked for.
    sdl_->StopTextInput();
    size_ = real_size();
    draw(nullptr);
    return true;
  }

  void close() override {
    staging_.reset();
    // What the server has said of the window so far comes in while the watch is on.
    if (watch_) watch_->sync();
    if (lost()) {
      // SDL's teardown would wait for ever on a broken connection (for the window's unmapping)
      // or hand Xlib errors about a window that is gone. It is left as it is: the run is ending.
      static_cast<void>(window_.release());
      watch_.reset();
      sdl_started_ = false;
      return;
    }
    window_.reset();
    // The destruction's errors too, should the window have gone since: after the watch, SDL's
    // quit hands them to Xlib, which would end the process over them.
    if (watch_) watch_->sync();
    watch_.reset();
    if (sdl_started_) {
      sdl_->QuitSubSystem(SDL_INIT_VIDEO);
      sdl_->Quit();
      sdl_started_ = false;
    }
  }

  void present(const Vga& vga) override { draw(&vga); }

  DisplayEvent poll(const Vga& vga, Keyboard& keys) override {
    if (!window_) return DisplayEvent::none;
    // Polled, never waited for: SDL's blocking wait wakes itself through a second X connection,
    // and that message can reach the window after it is gone, which Xlib answers by ending the
    // process. The machine yields between polls instead.
    SDL_Event e;
    while (!lost() && !keys.ready() && sdl_->PollEvent(&e)) {
      switch (e.type) {
      case SDL_SYSWMEVENT:
        if (watch_) watch_->see(*e.syswm.msg);
        break;
      case SDL_QUIT: return DisplayEvent::closed;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return DisplayEvent::closed;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) size_ = real_size();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          draw(&vga);
        break;
      case SDL_KEYDOWN:
        if (key_down(e.key, vga, keys)) return DisplayEvent::snapshot;
        break;
      default: break;
      }
    }
    return lost() ? DisplayEvent::lost : DisplayEvent::none;
  }

  bool interactive() const override { return window_ != nullptr; }

  std::string why_lost() const override {
    switch (watch_ ? watch_->loss() : window::Loss::none) {
    // TRANSLATORS: How the window was lost; in "the window was lost (%s)".
    case window::Loss::connection: return _("the connection to the X server broke");
    // TRANSLATORS: How the window was lost; in "the window was lost (%s)".
    case window::Loss::window: return _("another program destroyed it");
    case window::Loss::none: break;
    }
    return {};
  }

private:
  void set_icon() {
    const window::Icon icon = window::window_icon();
    constexpr int n = window::Icon::kSize;
    std::array<uint32_t, n * n> pixels;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        pixels[size_t(y) * n + size_t(x)] = icon.argb(x, y);
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        sdl_->CreateRGBSurfaceWithFormatFrom(pixels.data(), n, n, 32, n * 4,
                                             SDL_PIXELFORMAT_ARGB8888),
        SurfaceDeleter{sdl_});
    if (surface) sdl_->SetWindowIcon(window_.get(), surface.get()); // SDL copies it
  }

  // True when the key asks the machine for a snapshot.
  bool key_down(const SDL_KeyboardEvent& k, const Vga& vga, Keyboard& keys) {
    const KeyResult r = translate_key(describe(k));
    switch (r.action) {
    case KeyAction::type: keys.push(r.stroke); break;
    case KeyAction::toggle_fullscreen: {
      const bool full = (sdl_->GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
      sdl_->SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      // A window manager resizes the window later, and SDL reports it; without one the window
      // keeps its size, whatever SDL now takes it to be.
      size_ = real_size();
      draw(&vga);
      break;
    }
    case KeyAction::snapshot: return true;
    case KeyAction::ignore: break;
    }
    return false;
  }

  bool lost() const { return watch_ && watch_->loss() != window::Loss::none; }

  window::Size real_size() const { return window::real_window_size(*sdl_, window_.get()); }

  // Draws VGA's framebuffer (or only black, before the mode is set) into the window: letterboxed
  // in the window's real size, in the top-left part of SDL's surface when SDL takes the window
  // to be larger than it is (what lies beyond is not shown).
  void draw(const Vga* vga) {
    if (!window_ || lost()) return;
    SDL_Surface* target = sdl_->GetWindowSurface(window_.get());
    if (!target) return;
    // The window surface is 32-bit on every desktop seen so far; anything else goes through a
    // 32-bit staging surface that SDL converts.
    SDL_Surface* canvas = target;
    if (target->format->BytesPerPixel != 4) {
      if (!staging_ || staging_->w != target->w || staging_->h != target->h)
        staging_ = {
            sdl_->CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_XRGB8888),
            SurfaceDeleter{sdl_}};
      if (!staging_) return;
      canvas = staging_.get();
    }

    const Frame frame = vga ? frame_of(*vga) : Frame{};
    const auto map = [&](Rgb8 c) { return sdl_->MapRGB(canvas->format, c.r, c.g, c.b); };
    const uint32_t black = map({0, 0, 0});

    const window::Size shown = {std::min(size_.w > 0 ? size_.w : canvas->w, canvas->w),
                                std::min(size_.h > 0 ? size_.h : canvas->h, canvas->h)};
    if (shown.w != canvas->w || shown.h != canvas->h) sdl_->FillRect(canvas, nullptr, black);
    if (SDL_MUSTLOCK(canvas) && sdl_->LockSurface(canvas) != 0) return;
    const size_t pitch = size_t(canvas->pitch) / 4;
    window::draw_letterboxed(frame, mapped_colours(frame, map), black,
                             {static_cast<uint32_t*>(canvas->pixels), pitch * size_t(canvas->h)},
                             shown, int(pitch));
    if (SDL_MUSTLOCK(canvas)) sdl_->UnlockSurface(canvas);
    if (canvas != target) sdl_->UpperBlit(canvas, nullptr, target, nullptr);
    sdl_->UpdateWindowSurface(window_.get());
  }

  const int requested_scale_;
  std::function<std::string()> title_;
  const window::Sdl* sdl_ = nullptr;
  bool sdl_started_ = false;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> staging_;
  std::optional<window::X11Watch> watch_; // while the window is shown
  window::Size size_;                     // the window's real size, as last asked
};

} // namespace

} // namespace vpc

namespace vpc::platform {

std::unique_ptr<Display> make_window(int scale, std::function<std::string()> title) {
  return std::make_unique<SdlWindow>(scale, std::move(title));
}

} // namespace vpc::platform
