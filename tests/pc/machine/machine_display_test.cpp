// The machine's wait for a key over an interactive display: it polls without waiting, yields
// between polls that bring nothing, takes the snapshot the user asks for, and turns a closed
// window into power-off with status 0, a lost one into power-off with ExitStatus::failed.
#include "pc/displays/display.h"
#include "pc/machine/machine.h"
#include "pc/pc.h"

#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace vpc {
namespace {

// One poll's outcome: an event, and a key to type first when KEY is given.
struct Poll {
  DisplayEvent event = DisplayEvent::none;
  const char* key = nullptr;
};

// Plays a list of polls and writes down what the machine asked of it, in order.
class FakeDisplay final : public Display {
public:
  FakeDisplay(std::deque<Poll> polls, std::string& log) : polls_(std::move(polls)), log_(log) {}
  bool open(int, int, std::string&) override {
    log_ += "open ";
    return true;
  }
  void close() override { log_ += "close "; }
  void present(const Vga&) override { log_ += "present "; }
  DisplayEvent poll(const Vga&, Keyboard& keys) override {
    log_ += "poll ";
    if (polls_.empty()) return DisplayEvent::closed;
    const Poll p = polls_.front();
    polls_.pop_front();
    KeyStroke k;
    if (p.key && key_by_name(p.key, k)) keys.push(k);
    return p.event;
  }
  bool interactive() const override { return true; }
  std::string why_lost() const override { return "it went away"; }

private:
  std::deque<Poll> polls_;
  std::string& log_;
};

class MachineDisplay : public ::testing::Test {
protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    char tmpl[] = "/tmp/typovarn-display-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    machine_.reset();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  Machine& power_on(std::deque<Poll> polls, Settings settings = {}) {
    settings.qj = false;
    machine_ = std::make_unique<Machine>(settings, null_fd_,
                                         std::make_unique<FakeDisplay>(std::move(polls), log_));
    machine_->yield = [this] { log_ += "yield "; };
    return *machine_;
  }
  void start_graphics() {
    int driver = gfx::DETECT, mode = -1;
    gfx::register_driver(gfx::EGAVGA);
    gfx::start(&driver, &mode, "");
    ASSERT_EQ(driver, gfx::EGAVGA);
    log_.clear();
  }
  // Status of the power-off the program's wait for a key ends in; -1 when a key came.
  static int wait_until_power_off() {
    try {
      dos_direct_input();
    } catch (const PowerOff& off) {
      return off.status;
    }
    return -1;
  }

  std::string log_;
  std::filesystem::path dir_, old_;
  std::unique_ptr<Machine> machine_;
  const int null_fd_ = open("/dev/null", O_WRONLY);
};

TEST_F(MachineDisplay, YieldsBetweenPollsThatBringNothingAndNotAfterAKey) {
  Machine& m = power_on({{}, {}, {}, {DisplayEvent::none, "F2"}, {DisplayEvent::none, "a"}});
  start_graphics();
  EXPECT_EQ(m.read_key_byte(), 0);
  EXPECT_EQ(m.read_key_byte(), 0x3C); // F2's scan code, already in the buffer
  EXPECT_EQ(log_, "present poll yield poll yield poll yield poll ");
  log_.clear();
  EXPECT_EQ(m.read_key_byte(), 'a');
  EXPECT_EQ(log_, "present poll ");
}

TEST_F(MachineDisplay, ClosedWindowPowersOffWithStatusZero) {
  Settings s;
  s.snapshot = (dir_ / "last.png").string();
  power_on({{}, {DisplayEvent::closed}, {DisplayEvent::none, "a"}}, s);
  start_graphics();
  EXPECT_EQ(wait_until_power_off(), 0);
  // Powered off before the run ended: the last snapshot taken, the display closed, no more polls.
  EXPECT_EQ(log_, "present poll yield poll close ");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "last.png"));
  EXPECT_EQ(machine_->power_off(7), 0) << "a second power-off keeps the first one's status";
  EXPECT_EQ(log_, "present poll yield poll close ");
}

TEST_F(MachineDisplay, LostDisplayPowersOffWithFailedAndOneLine) {
  Settings s;
  s.snapshot = (dir_ / "last.png").string();
  power_on({{}, {DisplayEvent::lost}, {DisplayEvent::none, "a"}}, s);
  std::optional<RunReport> seen;
  machine_->hooks.diagnose = [&](const RunReport& r) {
    seen = r;
    return std::optional<std::string>();
  };
  start_graphics();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(wait_until_power_off(), int(ExitStatus::failed));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "the window was lost (it went away); the run was stopped where it was\n");
  // The same power-off as a closed window's, the last snapshot with it; the launcher is told.
  EXPECT_EQ(log_, "present poll yield poll close ");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "last.png"));
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->display_lost);
  EXPECT_EQ(seen->status, int(ExitStatus::failed));
}

TEST_F(MachineDisplay, SnapshotAskedForIsTakenAndTheWaitGoesOn) {
  Machine& m = power_on({{DisplayEvent::snapshot}, {DisplayEvent::snapshot}, {{}, "b"}});
  start_graphics();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(m.read_key_byte(), 'b');
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Polled again at once after each snapshot: the user may have more pending.
  EXPECT_EQ(log_, "present poll poll poll ");
  for (const int n : {1, 2}) {
    // Nothing named the lines here, so neither the snapshots.
    const std::string name =
        "snapshot-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".png";
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / name)) << name;
    EXPECT_NE(err.find(name), std::string::npos) << err;
  }
}

TEST_F(MachineDisplay, ScriptedKeysComeBeforeTheDisplayIsPolled) {
  Settings s;
  s.keys = "Esc";
  Machine& m = power_on({{DisplayEvent::none, "c"}}, s);
  start_graphics();
  EXPECT_EQ(m.read_key_byte(), 0x1B);
  EXPECT_EQ(m.read_key_byte(), 'c');
  EXPECT_EQ(log_, "present present poll ");
}

TEST_F(MachineDisplay, ProgramExitPowersOffThroughTheSameEnd) {
  Settings s;
  s.snapshot = (dir_ / "exit.png").string();
  power_on({}, s);
  start_graphics();
  int status = -1;
  try {
    dos_exit(ExitStatus::failed);
  } catch (const PowerOff& off) {
    status = off.status;
  }
  EXPECT_EQ(status, int(ExitStatus::failed));
  EXPECT_EQ(log_, "close ");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "exit.png"));
}

} // namespace
} // namespace vpc
