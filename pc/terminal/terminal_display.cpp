// The terminal as the display: the screen as an image where the terminal shows one
// (pixel_picture.h), or its words on the terminal's grid where the program drew them
// (text_grid.h), sent as only what changed (grid_output.h); keys decoded by libtermkey
// (term_keys.h); the terminal held and given back by tty_hold.h.
#include "displays/display.h"
#include "displays/frame.h"
#include "messages/error_line.h"
#include "messages/formatted.h"
#include "messages/translation.h"
#include "platform.h"
#include "screen_text/screen_text.h"
#include "settings/settings.h"
#include "terminal/chafa_library.h"
#include "terminal/grid_output.h"
#include "terminal/pixel_picture.h"
#include "terminal/term_keys.h"
#include "terminal/text_grid.h"
#include "terminal/tty_hold.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace vpc {
namespace {

using Clock = std::chrono::steady_clock;

struct TermKeyDeleter {
  void operator()(TermKey* tk) const { termkey_destroy(tk); }
};

class TerminalDisplay final : public Display {
public:
  TerminalDisplay(const ScreenText& text, TerminalMode mode) : text_(text), mode_(mode) {}
  ~TerminalDisplay() override { close(); }

  bool open(int, int, std::string& why) override {
    close();
    if (!terminal::hold(why)) return false;
    // Its modes are the hold's: libtermkey only decodes.
    keys_.reset(termkey_new(STDIN_FILENO, TERMKEY_FLAG_NOTERMIOS));
    if (!keys_) {
      terminal::give_back();
      // TRANSLATORS: Why the screen cannot be shown in the terminal; ends "no display: %s".
      why = _("the terminal's keys cannot be read");
      return false;
    }
    depth_ = terminal::colours_of(std::getenv("TERM"), std::getenv("COLORTERM"));
    protocol_ = terminal::ImageProtocol::none;
    no_images_.clear();
    if (mode_ != TerminalMode::text && size().width > 0 &&
        (chafa_ = terminal::load_chafa(no_images_))) {
      protocol_ = terminal::protocol_of_environment(*chafa_);
      // A terminal the database does not know may say it shows sixels: asked without waiting,
      // the answer comes in with the keys and turns the words into the picture.
      if (protocol_ == terminal::ImageProtocol::none)
        terminal::write_screen(terminal::kAskAttributes, sizeof terminal::kAskAttributes - 1);
    }
    shown_.reset();
    return true;
  }

  void close() override {
    if (!keys_) return;
    keys_.reset();
    std::fflush(stdout);
    terminal::give_back();
    if (mode_ == TerminalMode::pixels && protocol_ == terminal::ImageProtocol::none)
      // TRANSLATORS: After a run with VPC_TERMINAL=pixels that showed no image: why, then "the
      // screen was shown in words".
      error_line(formatted(_("VPC_TERMINAL=pixels: %s; the screen was shown in words"),
                           no_images_.empty()
                               // TRANSLATORS: Why no image was shown; in "VPC_TERMINAL=pixels: %s".
                               ? _("this terminal shows no images (sixel, kitty or iTerm2) or "
                                   "does not tell its size in pixels")
                               : no_images_.c_str()));
  }

  void present(const Vga& vga) override { draw(vga); }

  DisplayEvent poll(const Vga& vga, Keyboard& keys) override {
    if (!keys_) return DisplayEvent::none;
    if (terminal::redraw_wanted()) {
      shown_.reset();
      draw(vga);
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        lost_ = true;
        return DisplayEvent::lost;
      }
      termkey_advisereadable(keys_.get());
    }
    TermKeyKey key;
    TermKeyResult r;
    while ((r = termkey_getkey(keys_.get(), &key)) == TERMKEY_RES_KEY) {
      waiting_since_.reset();
      if (key.type == TERMKEY_TYPE_UNKNOWN_CSI) {
        answered(key, vga);
        continue;
      }
      if (const auto event = take(key, keys)) return *event;
      if (keys.ready()) return DisplayEvent::none;
    }
    // An Esc alone is told from the start of a sequence by the time that passes after it.
    if (r == TERMKEY_RES_AGAIN) {
      const auto now = Clock::now();
      if (!waiting_since_) waiting_since_ = now;
      if (now - *waiting_since_ >= std::chrono::milliseconds(termkey_get_waittime(keys_.get())) &&
          termkey_getkey_force(keys_.get(), &key) == TERMKEY_RES_KEY) {
        waiting_since_.reset();
        if (const auto event = take(key, keys)) return *event;
      }
    } else if (r == TERMKEY_RES_EOF) {
      lost_ = true;
      return DisplayEvent::lost;
    }
    return DisplayEvent::none;
  }

  bool interactive() const override { return keys_ != nullptr; }

  std::string why_lost() const override {
    // TRANSLATORS: How the terminal was lost; in "the window was lost (%s)".
    return lost_ ? _("the terminal closed") : std::string();
  }

  void before_command() override { close(); }

private:
  // An answer of the terminal's, not a key: its device attributes, which may tell of sixels.
  void answered(const TermKeyKey& key, const Vga& vga) {
    const auto attributes = terminal::device_attributes(keys_.get(), key);
    if (!attributes || protocol_ != terminal::ImageProtocol::none ||
        !terminal::sixels_in_attributes(*attributes))
      return;
    protocol_ = terminal::ImageProtocol::sixels;
    shown_.reset();
    draw(vga);
  }

  // Types KEY; an event when it is the machine's.
  static std::optional<DisplayEvent> take(const TermKeyKey& key, Keyboard& keys) {
    const auto described = terminal::describe(key);
    if (!described) return std::nullopt;
    const KeyResult r = translate_key(*described);
    if (r.action == KeyAction::type) keys.push(r.stroke);
    if (r.action == KeyAction::snapshot) return DisplayEvent::snapshot;
    return std::nullopt;
  }

  static terminal::TerminalSize size() {
    winsize w{};
    if (ioctl(terminal::screen_fd(), TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0)
      return {};
    return {w.ws_col, w.ws_row, w.ws_xpixel, w.ws_ypixel};
  }

  void draw(const Vga& vga) {
    const terminal::TerminalSize now = size();
    const Frame frame = frame_of(vga);
    terminal::TextGrid grid = terminal::lay_out(frame, text_.runs(), now.columns, now.rows);
    std::string bytes;
    if (protocol_ != terminal::ImageProtocol::none) {
      // A new size leaves the old picture's edges behind; the same picture is not sent again.
      const bool resized = !shown_ || shown_->columns != now.columns || shown_->rows != now.rows;
      if (resized) bytes = "\x1b[0m\x1b[2J";
      if (resized || !same_picture(frame)) {
        bytes += "\x1b[?25l" + terminal::picture_bytes(*chafa_, frame, protocol_, now);
        picture_.assign(frame.pixels.begin(), frame.pixels.end());
        picture_colours_ = frame.colours;
      }
    } else {
      bytes = terminal::grid_bytes(shown_ ? &*shown_ : nullptr, grid, frame.colours, depth_,
                                   cursor_on(grid));
    }
    terminal::write_screen(bytes.data(), bytes.size());
    shown_ = std::move(grid);
  }

  bool same_picture(const Frame& frame) const {
    return frame.colours == picture_colours_ && frame.pixels.size() == picture_.size() &&
           std::equal(frame.pixels.begin(), frame.pixels.end(), picture_.begin());
  }

  // The cursor goes to the selection that is new since the last screen, or stays on the one it
  // was on, or else goes to the first.
  std::optional<terminal::TextGrid::Place> cursor_on(const terminal::TextGrid& grid) {
    const auto& now = grid.selections;
    const auto was = [&](const terminal::TextGrid::Place& p) {
      return shown_ && std::find(shown_->selections.begin(), shown_->selections.end(), p) !=
                           shown_->selections.end();
    };
    std::optional<terminal::TextGrid::Place> pick;
    for (const auto& p : now)
      if (!was(p)) {
        pick = p;
        break;
      }
    if (!pick && cursor_ && std::find(now.begin(), now.end(), *cursor_) != now.end())
      pick = cursor_;
    if (!pick && !now.empty()) pick = now.front();
    cursor_ = pick;
    return pick;
  }

  const ScreenText& text_;
  const TerminalMode mode_;
  terminal::ImageProtocol protocol_ = terminal::ImageProtocol::none;
  const terminal::Chafa* chafa_ = nullptr; // loaded where an image may be shown
  std::string no_images_;                  // why it could not be loaded
  std::unique_ptr<TermKey, TermKeyDeleter> keys_;
  terminal::Colours depth_ = terminal::Colours::basic;
  std::optional<terminal::TextGrid> shown_; // what the terminal shows
  std::vector<uint8_t> picture_;            // the picture it shows as an image, and its colours
  std::array<Rgb8, 16> picture_colours_{};
  std::optional<terminal::TextGrid::Place> cursor_;
  std::optional<Clock::time_point> waiting_since_;
  bool lost_ = false;
};

} // namespace

} // namespace vpc

namespace vpc::platform {

std::unique_ptr<Display> make_terminal(const ScreenText& text, TerminalMode mode) {
  return std::make_unique<TerminalDisplay>(text, mode);
}

bool terminal_instead_of_window() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && isatty(STDIN_FILENO) &&
         isatty(STDOUT_FILENO);
}

} // namespace vpc::platform
