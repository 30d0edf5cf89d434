// Memory or stack running out under the built binary, as setrlimit makes it happen: every run ends
// with a status and what it says, never a signal, and ZEL.COM holds the new record only when the
// run saved it.
#include "process.h"
#include "support/case_name.h"

#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

const std::string kOld("\0\1\3\2", 4), kNew("\1\1\3\2", 4);

struct Ending {
  int status;
  std::string out, err, file;
};

// KEYS run headless under the limits prlimit takes (--as=BYTES, --stack=BYTES), on a fresh file.
Ending run_limited(const std::vector<std::string>& limits, const std::string& keys) {
  ScratchDir dir;
  write_file(dir.path / "ZEL.COM", zel_file('x', kOld, 90));
  std::vector<std::string> argv = {"prlimit"};
  argv.insert(argv.end(), limits.begin(), limits.end());
  argv.insert(argv.end(), {"--", TYPOVARN_BINARY});
  const RunResult r =
      run_program(argv, dir.path, {{"VPC_DISPLAY", "headless"}, {"VPC_KEYS", keys}});
  return {r.status, r.out, r.err, read_file(dir.path / "ZEL.COM")};
}

// Runs of a script that saves under address-space limits in KiB.
class OutOfMemoryTest : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    if (kAddressSanitizer)
      GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space at start: under any "
                      "address-space limit the program never starts";
    if (!on_path("prlimit")) GTEST_SKIP() << "prlimit (util-linux) is not installed";
  }
  static Ending within(size_t kib) {
    return run_limited({"--as=" + std::to_string(kib * 1024)}, GetParam());
  }
  // The least limit in [LOW, HIGH] at which a run does what PASSES asks, as it does at HIGH.
  static size_t least(size_t low, size_t high, const std::function<bool(const Ending&)>& passes) {
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (passes(within(mid)))
        high = mid;
      else
        low = mid + 1;
    }
    return high;
  }
};

TEST_P(OutOfMemoryTest, EveryLimitFromTheFirstThatStartsToTheFirstThatSavesEndsInOneOfTwoWays) {
  // A page apart: the window where an exception once had to unwind through the C library's
  // frames, and aborted for want of the library that does it, was only about 120 KiB wide.
  constexpr size_t kStep = 4, kLow = 1024, kHigh = 256 * 1024;
  const Ending unlimited = within(kHigh);
  ASSERT_EQ(unlimited.status, 0) << unlimited.err;
  ASSERT_NE(unlimited.file, zel_file('x', kOld, 90));
  const size_t first_start =
      least(kLow, kHigh, [](const Ending& e) { return e.out.starts_with(kBanner); });
  const size_t first_save = least(first_start, kHigh, [&](const Ending& e) {
    return e.status == 0 && e.file == unlimited.file;
  });
  std::vector<size_t> limits;
  for (size_t kib = first_start; kib <= first_save; kib += kStep)
    limits.push_back(kib);
  // Side by side, a few at a time.
  const size_t batch = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);
  std::vector<std::string> faults;
  for (size_t at = 0; at < limits.size(); at += batch) {
    std::vector<std::future<Ending>> runs;
    for (size_t i = at; i < std::min(at + batch, limits.size()); ++i)
      runs.push_back(std::async(std::launch::async, within, limits[i]));
    for (size_t i = 0; i < runs.size(); ++i) {
      const Ending e = runs[i].get();
      const bool saved = e.status == 0 && e.err.empty() && e.file == unlimited.file;
      const bool stopped = e.status == int(vpc::ExitStatus::failed) &&
                           e.file == zel_file('x', kOld, 90) &&
                           e.err == "typovarn: out of memory; the run was stopped where it was\n";
      if (!saved && !stopped)
        faults.push_back(std::to_string(limits[at + i]) + " KiB: status " +
                         std::to_string(e.status) + ", standard error: " + e.err);
    }
  }
  EXPECT_TRUE(faults.empty()) << limits.size() << " limits from " << first_start << " to "
                              << first_save << " KiB; these ended otherwise:\n"
                              << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OutOfMemoryTest,
    // One font taken from the list; the About box twice and the font list scrolled through its
    // previews.
    ::testing::Values("Enter Down Enter F2",
                      "F1 Esc Enter Down*30 Up*5 Enter Tab End Enter F1 Space F2"),
    support::case_name);

// The About box opened from itself as deep as a key script goes (its million keys), then Esc and
// F2: the stack gives out long before.
TEST(StackExhaustion, TheAboutBoxNestedAsDeepAsAKeyScriptGoesEndsWithOneLine) {
  if (!on_path("prlimit")) GTEST_SKIP() << "prlimit (util-linux) is not installed";
  std::string keys;
  for (int i = 0; i < 9; ++i)
    keys += "F1*100000 ";
  keys += "F1*99998 Esc F2";
  // A small stack, and the common default, which under the sanitizers takes too long (47 s).
  std::vector<size_t> stacks = {1024};
  if (!kAddressSanitizer) stacks.push_back(8192);
  std::vector<std::future<Ending>> runs;
  for (const size_t kib : stacks)
    runs.push_back(std::async(std::launch::async, run_limited,
                              std::vector<std::string>{"--stack=" + std::to_string(kib * 1024)},
                              keys));
  for (size_t i = 0; i < stacks.size(); ++i) {
    SCOPED_TRACE(std::to_string(stacks[i]) + " KiB of stack");
    const Ending e = runs[i].get();
    EXPECT_EQ(e.status, int(vpc::ExitStatus::failed));
    EXPECT_EQ(e.err, "typovarn: the program's stack ran out; the run was stopped where it was\n");
    EXPECT_EQ(e.out, kBanner);
    EXPECT_EQ(e.file, zel_file('x', kOld, 90));
  }
}

} // namespace
