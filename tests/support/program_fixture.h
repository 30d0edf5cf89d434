// A headless machine powered on in-process, with the program's static state zero-filled as at
// process start, a scratch directory holding ZEL.COM, and the console log to read back.
#pragma once

#include "pc/machine/power_off.h"
#include "text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vpc {
class Machine;
struct Settings;
} // namespace vpc

// The machine is declared ahead: a test that reaches into it (m()) includes pc/machine/machine.h.
class ProgramTest : public ::testing::Test {
protected:
  ProgramTest();
  ~ProgramTest() override;
  void SetUp() override;
  void TearDown() override;

  // Powers on a headless machine that will type KEYS (a key script), its disk the scratch
  // directory. Replaces any machine from an earlier call.
  void power_on(const std::string& keys = "");
  void power_on(const std::string& keys, vpc::Settings settings);
  // Writes ZEL.COM of SIZE bytes (a pattern) with RECORD at offset 32 when it fits; returns the
  // bytes written.
  std::vector<uint8_t> write_zel(const std::vector<uint8_t>& record, size_t size = 64);
  std::vector<uint8_t> read_zel() const;
  // Opens ZEL.COM for update into FP and runs the start-up fill, as start-up does.
  void open_zel();
  // Starts graphics as start-up does.
  void start_graphics();

  // When the program first waits with its script used up: CHANGE runs, then KEY (a key-script
  // name) is typed; no key comes after it.
  void at_next_wait(std::function<void()> change, const std::string& key);

  // The console bytes written since the last call.
  std::string take_console();
  // Runs F (program code) until it powers off; returns the status, or -1 if F returned.
  template <typename F> int until_power_off(F f) {
    try {
      f();
    } catch (const vpc::PowerOff& off) {
      return off.status;
    }
    return -1;
  }

  vpc::Machine& m() { return *machine_; }
  uint8_t px(int x, int y) const;

  std::filesystem::path dir_;
  std::filesystem::path log_path_;

private:
  std::unique_ptr<vpc::Machine> machine_;
  size_t console_taken_ = 0;
};

// The display sequences in console bytes, each without its leading 0x0E.
std::vector<std::string> sequences(const std::string& console);
