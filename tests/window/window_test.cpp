// The desktop window under a virtual X server (Xvfb, without a window manager unless a test starts
// openbox): the probe's window is found and typed into with xdotool, looked at through screenshots
// of the root window, resized, switched to fullscreen and back, closed, and lost (the server ended
// or killed, the window destroyed by another client). Every wait is bounded, and the server and the
// probe are killed when a test ends.
#include "pc/pc.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The caller's environment without anything that would reach another display or change the
// machine or SDL, in the C locale (the lines expected are the English ones), plus SET.
std::vector<std::string> environment(const std::vector<std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") ||
        v.starts_with("XAUTHORITY=") || v.starts_with("VPC_") || v.starts_with("SDL_") ||
        v.starts_with("LC_ALL="))
      continue;
    env.emplace_back(v);
  }
  env.emplace_back("LC_ALL=C");
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A binary PPM with 8-bit samples, as `import -depth 8` writes it.
struct Screenshot {
  int w = 0, h = 0;
  std::string bytes;

  static std::optional<Screenshot> parse(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    Screenshot s;
    int max = 0;
    in >> magic >> s.w >> s.h >> max;
    if (magic != "P6" || max != 255 || s.w <= 0 || s.h <= 0) return std::nullopt;
    in.get();
    s.bytes = data.substr(size_t(in.tellg()));
    if (s.bytes.size() < size_t(s.w) * s.h * 3) return std::nullopt;
    return s;
  }
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + (size_t(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

struct Geometry {
  int x = -1, y = -1, w = -1, h = -1;
};

// The probe's colours: VGA defaults through the attribute palette, and index 1 reprogrammed to
// DAC (63, 32, 8).
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kYellow{255, 255, 85}, kRed{170, 0, 0},
    kBrown{170, 85, 0}, kLightBlue{85, 85, 255}, kOrange{255, 130, 32};

// Pixels of the probe's pattern, in mode pixels, and the colour each shows.
struct Telling {
  int x, y;
  Rgb colour;
};
const std::array<Telling, 12> kPattern = {{
    {0, 0, kWhite},      // the top-left marker, a single pixel
    {1, 0, kBlack},      //
    {0, 1, kBlack},      //
    {639, 479, kYellow}, // the bottom-right marker
    {638, 479, kBlack},  //
    {40, 40, kRed},      // index 4: red bar, its top-left corner
    {39, 40, kBlack},    //
    {119, 199, kRed},    // and its bottom-right corner
    {119, 200, kBlack},  //
    {160, 100, kBrown},  // index 6 shows DAC register 20, not 6
    {280, 100, kLightBlue},
    {400, 100, kOrange}, // index 1 after the DAC write
}};

// The screenshot pixels that show mode pixel (X, Y) of a picture at ORIGIN with SCALE: its first
// and its last screen pixel, so a wrong scale or an off-by-one shows.
std::string pattern_mismatches(const Screenshot& shot, int ox, int oy, int scale) {
  std::ostringstream out;
  for (const Telling& t : kPattern)
    for (const int d : {0, scale - 1}) {
      const Rgb seen = shot.at(ox + t.x * scale + d, oy + t.y * scale + d);
      if (seen != t.colour)
        out << "mode pixel (" << t.x << "," << t.y << ")+" << d << ": " << seen << " instead of "
            << t.colour << "\n";
    }
  return out.str();
}

struct Ran {
  int status = -1;
  std::string out, err;
};

// The X server, with its own scratch directory; the probe and the tools run against it.
class WindowTest : public testing::Test {
protected:
  static constexpr int kScreenW = 1400, kScreenH = 1050;

  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import"})
      if (path_of(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    char name[] = "/tmp/typovarn-window-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    start_server();
  }

  void TearDown() override {
    probe_.reset();
    if (wm_) wm_->terminate();
    wm_.reset();
    if (server_) server_->terminate();
    server_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void start_server() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
    server_ = std::make_unique<Child>(
        std::vector<std::string>{path_of("Xvfb"), "-displayfd", "3", "-screen", "0", screen,
                                 "-nolisten", "tcp"},
        environment({}), dir_, dir_ / "xvfb.out", dir_ / "xvfb.err", fds[1]);
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + 10s;
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, size_t(n));
    }
    close(fds[0]);
    ASSERT_NE(number.find('\n'), std::string::npos)
        << "Xvfb did not start: " << read_file(dir_ / "xvfb.err");
    display_ = ":";
    display_.append(number, 0, number.find('\n'));
  }

  Ran run(std::vector<std::string> argv, std::chrono::milliseconds timeout = 10s) {
    argv[0] = path_of(argv[0]);
    Child c(argv, environment({"DISPLAY=" + display_}), dir_, dir_ / "run.out", dir_ / "run.err");
    Ran r;
    r.status = c.wait(timeout).value_or(-1);
    r.out = read_file(dir_ / "run.out");
    r.err = read_file(dir_ / "run.err");
    return r;
  }

  void start_probe(std::vector<std::string> env = {}, std::vector<std::string> args = {},
                   const std::string& program = WINDOW_PROBE) {
    env.push_back("DISPLAY=" + display_);
    args.insert(args.begin(), program);
    probe_ = std::make_unique<Child>(args, environment(env), dir_, dir_ / "probe.out",
                                     dir_ / "probe.err");
    ASSERT_TRUE(probe_->started());
  }

  // The first window whose title matches NAME (a regular expression), once it is mapped.
  std::string window(const std::string& name = "^window_probe$") {
    const Ran r = run({"xdotool", "search", "--sync", "--name", name});
    std::istringstream lines(r.out);
    std::string id;
    std::getline(lines, id);
    return id;
  }

  // Gives WINDOW the keyboard and types KEYS (xdotool names), in one connection so that they
  // arrive in order.
  void type(const std::string& window, const std::vector<std::string>& keys) {
    std::vector<std::string> argv = {"xdotool", "windowfocus", window, "key", "--delay", "30"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    const Ran r = run(argv);
    ASSERT_EQ(r.status, 0) << r.err;
  }

  std::vector<int> codes() {
    std::vector<int> out;
    std::istringstream in(read_file(dir_ / "probe.out"));
    for (int v; in >> v;)
      out.push_back(v);
    return out;
  }

  // The codes printed so far, once there are at least COUNT of them (or the wait ran out).
  std::vector<int> wait_for_codes(size_t count) {
    eventually([&] { return codes().size() >= count; }, 10s);
    return codes();
  }

  // WINDOW's place on the screen and size, as the server has them. (xdotool's place counts a
  // window manager's frame twice.)
  Geometry geometry(const std::string& window) {
    const Ran r = run({"xwininfo", "-id", window});
    Geometry g;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string key = line.substr(0, colon);
      const int v = std::atoi(line.c_str() + colon + 1);
      if (key.ends_with("Absolute upper-left X")) g.x = v;
      if (key.ends_with("Absolute upper-left Y")) g.y = v;
      if (key.ends_with("Width")) g.w = v;
      if (key.ends_with("Height")) g.h = v;
    }
    return g;
  }

  std::optional<Screenshot> screenshot() {
    const fs::path file = dir_ / "screen.ppm";
    const Ran r = run({"import", "-window", "root", "-depth", "8", file.string()});
    if (r.status != 0) return std::nullopt;
    return Screenshot::parse(read_file(file));
  }

  std::string probe_err() { return read_file(dir_ / "probe.err"); }

  // The program itself in the window, on a ZEL.COM of RECORD, its console logged.
  void start_program(const std::string& record) {
    std::string zel(64, 'z');
    zel.replace(32, 4, record);
    { std::ofstream(dir_ / "ZEL.COM", std::ios::binary) << zel; }
    start_probe({"VPC_CONSOLE_LOG=" + (dir_ / "console.log").string()}, {}, TYPOVARN_BINARY);
  }
  std::string zel() { return read_file(dir_ / "ZEL.COM"); }
  // The display sequences the program has written to its console so far.
  long sequences() {
    const std::string log = read_file(dir_ / "console.log");
    return std::count(log.begin(), log.end(), '\x0E');
  }

  fs::path dir_;
  std::string display_;
  std::unique_ptr<Child> server_;
  std::unique_ptr<Child> wm_;
  std::unique_ptr<Child> probe_;
};

TEST_F(WindowTest, TypesBiosCodesWithShiftCtrlAndAltAndKeepsAltEnterAndCtrlF5ForTheMachine) {
  start_probe();
  const std::string id = window();
  ASSERT_FALSE(id.empty()) << probe_err();
  type(id, {"Up",        "Down",       "F1",      "F10",      "a",        "A",         "ctrl+c",
            "KP_Home",   "Num_Lock",   "KP_Home", "Num_Lock", "KP_Enter", "space",     "Tab",
            "BackSpace", "shift+F2",   "ctrl+F4", "alt+F3",   "alt+x",    "shift+Tab", "ctrl+Home",
            "ctrl+1",    "alt+Return", "ctrl+F5", "b",        "Escape"});
  const std::vector<int> expected = {0,  72,     // Up
                                     0,  80,     // Down
                                     0,  59,     // F1
                                     0,  68,     // F10
                                     97,         // a
                                     65,         // A
                                     3,          // Ctrl+C
                                     0,  71,     // keypad 7 without NumLock: Home
                                     55,         // keypad 7 with NumLock: the digit
                                     13,         // keypad Enter
                                     32, 9,   8, // Space, Tab, Backspace
                                     0,  85,     // Shift+F2
                                     0,  97,     // Ctrl+F4
                                     0,  106,    // Alt+F3
                                     0,  45,     // Alt+X
                                     0,  15,     // Shift+Tab
                                     0,  119,    // Ctrl+Home; Ctrl+1 has no code on a PC
                                     98,         // b: nothing came of Alt+Enter and Ctrl+F5
                                     27};        // Esc
  EXPECT_EQ(wait_for_codes(expected.size()), expected);
  EXPECT_EQ(probe_->wait(10s), 0) << probe_err();
  // The keys came without text input, which an input method would have taken first.
  EXPECT_NE(probe_err().find("text input off\n"), std::string::npos) << probe_err();

  // Ctrl+F5 wrote a snapshot into the working directory and gave its full path.
  bool snapshot = false;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("window_probe-") && name.ends_with(".png"))
      snapshot = read_file(entry.path()).starts_with("\x89PNG");
  }
  EXPECT_TRUE(snapshot);
  EXPECT_NE(probe_err().find("snapshot written to " + (dir_ / "window_probe-").string()),
            std::string::npos)
      << probe_err();
}

// Alt+Enter, with and without a window manager to carry it out: in fullscreen the picture is
// letterboxed in the window's real size, and Alt+Enter again gives back the screen as it was,
// pixel for pixel.
class Fullscreen : public WindowTest, public testing::WithParamInterface<bool> {};

TEST_P(Fullscreen, PictureFollowsTheWindowsRealSizeAndAltEnterTwiceRestoresIt) {
  const bool with_wm = GetParam();
  if (with_wm) {
    if (path_of("openbox").empty()) GTEST_SKIP() << "openbox is not installed";
    wm_ = std::make_unique<Child>(std::vector<std::string>{path_of("openbox")},
                                  environment({"DISPLAY=" + display_}), dir_, dir_ / "wm.out",
                                  dir_ / "wm.err");
    // Ready once it has made its own windows; a window mapped before that would not get focus.
    ASSERT_TRUE(eventually(
        [&] {
          return run({"xdotool", "search", "--classname", "openbox"}).status == 0;
        },
        10s))
        << read_file(dir_ / "wm.err");
  }
  start_probe();
  const std::string id = window();
  ASSERT_FALSE(id.empty()) << probe_err();
  if (with_wm) {
    // Managed: the window manager has framed the window and given it the keyboard.
    std::string active;
    ASSERT_TRUE(eventually(
        [&] {
          active = run({"xdotool", "getactivewindow"}).out;
          return active == id + "\n";
        },
        10s))
        << "active: " << active << ", the probe's: " << id << "; " << read_file(dir_ / "wm.err");
  }
  // A key read is a frame presented before it.
  type(id, {"a"});
  ASSERT_EQ(wait_for_codes(1), std::vector<int>{97});
  const Geometry windowed = geometry(id);
  ASSERT_EQ(windowed.w, 1280);
  std::optional<Screenshot> before;
  ASSERT_TRUE(eventually(
      [&] {
        before = screenshot();
        return before && pattern_mismatches(*before, windowed.x, windowed.y, 2).empty();
      },
      5s));

  type(id, {"alt+Return", "b"});
  ASSERT_EQ(wait_for_codes(2), (std::vector<int>{97, 98}));
  // Without a window manager the window keeps its size and place; with one it covers the
  // screen, the picture at scale 2 in its middle.
  const Geometry full = with_wm ? Geometry{0, 0, kScreenW, kScreenH} : windowed;
  std::string wrong = "no screenshot";
  eventually(
      [&] {
        const Geometry g = geometry(id);
        if (g.x != full.x || g.y != full.y || g.w != full.w || g.h != full.h) {
          wrong = "the window is " + std::to_string(g.w) + " x " + std::to_string(g.h);
          return false;
        }
        const auto shot = screenshot();
        if (!shot) return false;
        wrong =
            pattern_mismatches(*shot, full.x + (full.w - 1280) / 2, full.y + (full.h - 960) / 2, 2);
        return wrong.empty();
      },
      5s);
  EXPECT_EQ(wrong, "");

  type(id, {"alt+Return", "c"});
  ASSERT_EQ(wait_for_codes(3), (std::vector<int>{97, 98, 99}));
  std::optional<Screenshot> after;
  eventually(
      [&] {
        after = screenshot();
        return after && after->bytes == before->bytes;
      },
      5s);
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->bytes == before->bytes) << "the screen differs from before the switches";
  const Geometry back = geometry(id);
  EXPECT_EQ(back.x, windowed.x);
  EXPECT_EQ(back.y, windowed.y);
  EXPECT_EQ(back.w, windowed.w);
  EXPECT_EQ(back.h, windowed.h);

  type(id, {"Escape"});
  EXPECT_EQ(probe_->wait(10s), 0) << probe_err();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Fullscreen, testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

struct ScaleCase {
  const char* setting; // VPC_SCALE, or empty
  int scale;           // what the window should use
  bool reduced;        // and standard error says it was reduced
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "VPC_SCALE=" << c.setting << " gives " << c.scale;
}

class WindowScale : public WindowTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(WindowScale, ShowsThePatternAtTheScaleAndLetterboxesWhenResized) {
  const ScaleCase& c = GetParam();
  start_probe(*c.setting ? std::vector<std::string>{std::string("VPC_SCALE=") + c.setting}
                         : std::vector<std::string>{});
  const std::string id = window();
  ASSERT_FALSE(id.empty()) << probe_err();
  // The first key is read only after the frame was presented.
  type(id, {"Up"});
  ASSERT_EQ(wait_for_codes(2), (std::vector<int>{0, 72}));

  const Geometry g = geometry(id);
  ASSERT_EQ(g.w, 640 * c.scale);
  ASSERT_EQ(g.h, 480 * c.scale);
  const auto shot = screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(pattern_mismatches(*shot, g.x, g.y, c.scale), "");

  // Wider and taller than the picture: it stays at the same scale, centred, in black bars.
  const int w = 640 * c.scale + 120, h = 480 * c.scale + 40;
  ASSERT_EQ(run({"xdotool", "windowsize", id, std::to_string(w), std::to_string(h)}).status, 0);
  std::string mismatches = "no screenshot";
  eventually(
      [&] {
        const auto s = screenshot();
        if (!s) return false;
        mismatches = pattern_mismatches(*s, g.x + 60, g.y + 20, c.scale);
        if (s->at(g.x + 59, g.y + 20) != kBlack || s->at(g.x + 60, g.y + 19) != kBlack)
          mismatches += "the bars are not black\n";
        return mismatches.empty();
      },
      5s);
  EXPECT_EQ(mismatches, "");

  type(id, {"Escape"});
  EXPECT_EQ(probe_->wait(10s), 0) << probe_err();
  const std::string said = std::string("window_probe: VPC_SCALE=") + c.setting +
                           " does not fit the desktop (" + std::to_string(kScreenW) + " x " +
                           std::to_string(kScreenH) + "); the window uses scale " +
                           std::to_string(c.scale) + "\n";
  EXPECT_EQ(probe_err().find(said) != std::string::npos, c.reduced) << probe_err();
  EXPECT_EQ(probe_err().find("VPC_SCALE") != std::string::npos, c.reduced) << probe_err();
}

// The server's screen is 1400 x 1050: scale 2 is the largest that fits.
INSTANTIATE_TEST_SUITE_P(Settings, WindowScale,
                         testing::Values(ScaleCase{"", 2, false}, ScaleCase{"1", 1, false},
                                         ScaleCase{"2", 2, false}, ScaleCase{"3", 2, true},
                                         ScaleCase{"8", 2, true}),
                         [](const auto& info) {
                           return *info.param.setting ? "Scale" + std::string(info.param.setting)
                                                      : std::string("LargestThatFits");
                         });

// The window carries the machine's own icon (字 on the program's blue), as the window manager
// reads it: width, height, then 0xAARRGGBB a pixel, row by row.
TEST_F(WindowTest, WindowHasAnIconOfItsOwn) {
  if (path_of("xprop").empty()) GTEST_SKIP() << "xprop (x11-utils) is not installed";
  start_probe();
  const std::string id = window();
  ASSERT_FALSE(id.empty()) << probe_err();
  // A key read: the window is made, its icon with it.
  type(id, {"Up"});
  ASSERT_EQ(wait_for_codes(2), (std::vector<int>{0, 72}));
  const Ran r = run({"xprop", "-id", id, "-notype", "32c", "_NET_WM_ICON"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<uint32_t> icon;
  std::istringstream in(r.out.substr(r.out.find('=') + 1));
  for (std::string item; std::getline(in, item, ',');)
    icon.push_back(uint32_t(std::stoul(item)));
  ASSERT_EQ(icon.size(), 2u + 32 * 32) << r.out.substr(0, 200);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  const auto at = [&](int x, int y) { return icon[2 + size_t(y) * 32 + size_t(x)]; };
  EXPECT_EQ(at(0, 0) >> 24, 0u) << "a cut corner is clear";
  EXPECT_EQ(at(4, 4), 0xFF0000AAu) << "the program's blue";
  EXPECT_EQ(at(16, 21), 0xFFFFFFFFu) << "the long stroke of 字";
  type(id, {"Escape"});
  EXPECT_EQ(probe_->wait(10s), 0) << probe_err();
}

TEST_F(WindowTest, ClosingTheWindowPowersOffWithStatusZero) {
  start_probe();
  const std::string id = window();
  ASSERT_FALSE(id.empty()) << probe_err();
  type(id, {"a"});
  ASSERT_EQ(wait_for_codes(1), std::vector<int>{97});
  const Ran close = run({WM_CLOSE, id});
  ASSERT_EQ(close.status, 0) << close.err;
  EXPECT_EQ(probe_->wait(10s), 0) << probe_err();
  EXPECT_EQ(codes(), std::vector<int>{97});
}

TEST_F(WindowTest, PresentsWithoutMappingAnyGlLibrary) {
  start_probe({}, {"--first-frame"});
  EXPECT_EQ(probe_->wait(20s), 0) << probe_err();
  EXPECT_NE(probe_err().find("first frame presented"), std::string::npos) << probe_err();
  // The probe lists every GL, EGL, LLVM or DRI library in its maps, one line each.
  EXPECT_EQ(read_file(dir_ / "probe.out"), "");
}

// The program itself in a window: keys from the desktop move its style list, the machine's own
// keys stay with the machine, and Esc ends the run with ZEL.COM as it was.
TEST_F(WindowTest, ProgramRunsInTheWindowAndQuitsWithEsc) {
  start_program(std::string("\0\1\3\2", 4));
  const std::string before = zel();
  // The title names the file being edited.
  const std::string id = window("^typovarn .* " + (dir_ / "ZEL\\.COM").string() + "$");
  ASSERT_FALSE(id.empty()) << probe_err();
  // Shift+F2 and Ctrl+F4 are codes of their own, not F2 (save) and F4 (quit): the program
  // takes no notice of them.
  type(id, {"ctrl+F5", "shift+F2", "ctrl+F4", "alt+F2", "Down"});
  // Down writes five sequences after the start-up's nineteen.
  eventually([&] { return sequences() >= 24; }, 10s);
  EXPECT_EQ(sequences(), 24);
  // The machine presents before it waits for the next key.
  const Geometry g = geometry(id);
  ASSERT_EQ(g.w, 1280);
  std::string wrong = "no screenshot";
  eventually(
      [&] {
        const auto shot = screenshot();
        if (!shot) return false;
        wrong.clear();
        // The letter cells' background: 仿 is current (light grey), 宋 plain (blue).
        const struct {
          int x, y;
          Rgb colour;
        } telling[] = {{35, 211, {170, 170, 170}}, {35, 141, {0, 0, 170}},
                       {20, 300, {255, 255, 255}}, {200, 300, {170, 170, 170}},
                       {10, 300, {113, 125, 134}}, {320, 470, kBlack}};
        for (const auto& t : telling)
          if (const Rgb seen = shot->at(g.x + 2 * t.x + 1, g.y + 2 * t.y + 1); seen != t.colour) {
            std::ostringstream o;
            o << t.x << "," << t.y << " is " << seen << "; ";
            wrong += o.str();
          }
        return wrong.empty();
      },
      5s);
  EXPECT_EQ(wrong, "") << "window at " << g.x << "," << g.y;
  // Alt+Enter would be Enter to the program, which opens the font list.
  type(id, {"alt+Return", "Escape"});
  EXPECT_EQ(probe_->wait(10s), 0) << probe_err();
  EXPECT_EQ(sequences(), 24);
  EXPECT_NE(probe_err().find("snapshot written to " + (dir_ / "typovarn-").string()),
            std::string::npos)
      << probe_err();
  EXPECT_EQ(zel(), before);
}

// The window lost under the program, with a choice made and not saved: the run fails with one
// line of the machine's, nothing of Xlib's, and ZEL.COM as it was.
enum class Loss { server_ends, server_killed, window_destroyed };

struct LossCase {
  const char* what;
  Loss loss;
  const char* how; // as the line says it
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.what; }

class WindowLost : public WindowTest, public testing::WithParamInterface<LossCase> {};

TEST_P(WindowLost, EndsTheRunAsFailedWithOneLineAndZelComAsItWas) {
  start_program(std::string("\0\1\3\2", 4));
  const std::string before = zel();
  const std::string id = window("^typovarn ");
  ASSERT_FALSE(id.empty()) << probe_err();
  // Enter, Down, Enter: 黑 takes 楷体简 in the program's memory; the start-up wrote nineteen
  // sequences, the choice nine more.
  type(id, {"Return", "Down", "Return"});
  ASSERT_TRUE(eventually([&] { return sequences() >= 28; }, 10s)) << probe_err();
  switch (GetParam().loss) {
  case Loss::server_ends: server_->terminate(); break;
  case Loss::server_killed:
    kill(server_->pid(), SIGKILL);
    server_->wait(5s);
    break;
  case Loss::window_destroyed: {
    const Ran destroy = run({DESTROY_WINDOW, id});
    ASSERT_EQ(destroy.status, 0) << destroy.err;
    break;
  }
  }
  EXPECT_EQ(probe_->wait(10s), int(vpc::ExitStatus::failed)) << probe_err();
  EXPECT_EQ(probe_err(), std::string("typovarn: the window was lost (") + GetParam().how +
                             "); the run was stopped where it was\n");
  EXPECT_EQ(zel(), before);
}

INSTANTIATE_TEST_SUITE_P(Losses, WindowLost,
                         testing::Values(LossCase{"server ends", Loss::server_ends,
                                                  "the connection to the X server broke"},
                                         LossCase{"server killed", Loss::server_killed,
                                                  "the connection to the X server broke"},
                                         LossCase{"window destroyed", Loss::window_destroyed,
                                                  "another program destroyed it"}),
                         support::case_name);

// No server at all: the graphics start must fail and point at the headless display.
struct NoDisplayCase {
  const char* what;
  std::vector<std::string> env;
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.what; }

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, GraphicsStartFailsWithOneLineAboutHeadless) {
  char name[] = "/tmp/typovarn-nodisplay-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path dir = name;
  int status = -1;
  {
    Child probe({WINDOW_PROBE}, environment(GetParam().env), dir, dir / "out", dir / "err");
    status = probe.wait(20s).value_or(-1);
  }
  const std::string out = read_file(dir / "out"), err = read_file(dir / "err");
  fs::remove_all(dir);

  EXPECT_EQ(status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(out, "driver -2\n");
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err; // one line, nothing from the libraries
  EXPECT_TRUE(err.starts_with("window_probe: no display: ")) << err;
  EXPECT_NE(err.find("VPC_DISPLAY=headless"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, NoDisplay,
    testing::Values(NoDisplayCase{"neither DISPLAY nor WAYLAND_DISPLAY", {}},
                    NoDisplayCase{"empty DISPLAY", {"DISPLAY="}},
                    NoDisplayCase{"dummy driver", {"DISPLAY=:9", "SDL_VIDEODRIVER=dummy"}},
                    NoDisplayCase{"offscreen driver", {"DISPLAY=:9", "SDL_VIDEODRIVER=offscreen"}},
                    NoDisplayCase{"unreachable server", {"DISPLAY=/nonexistent/socket:0"}}),
    support::case_name);

} // namespace
