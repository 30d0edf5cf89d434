// The console: GB2312 text to UTF-8 at once, display sequences to the special-display program,
// every byte to the log, however the writes are split.
#include "pc/console.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {

class ConsoleTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
    std::filesystem::remove(log_);
  }
  // Writes CHUNKS one after another and returns what reached standard output.
  std::string feed(const std::vector<std::string>& chunks) {
    {
      Console console(fds_[1], &log_, [this](std::string_view s) { seen_.emplace_back(s); });
      for (const auto& c : chunks)
        console.write(c);
    }
    std::string out(1 << 16, '\0');
    close(fds_[1]);
    fds_[1] = -1;
    out.resize(size_t(std::max<ssize_t>(0, read(fds_[0], out.data(), out.size()))));
    return out;
  }
  std::string log() {
    std::ifstream in(log_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  using Console = vpc::Console;
  int fds_[2];
  std::string log_ = ::testing::TempDir() + "console-test-" + std::to_string(getpid()) + ".log";
  std::vector<std::string> seen_;
};

TEST_F(ConsoleTest, TextIsDecodedEvenWhenACharacterIsSplitAcrossWrites) {
  // 宋 is CB CE; the bell and the newline pass through.
  EXPECT_EQ(feed({"A\xCB", "\xCE\a\n"}), "A宋\a\n");
  EXPECT_EQ(log(), "A\xCB\xCE\a\n");
  EXPECT_TRUE(seen_.empty());
}

TEST_F(ConsoleTest, SequencesGoToTheHostAndNotToStandardOutput) {
  const std::string seq = "[{@A(7)1-207|135  \xCB\xCE\xCC\xE5\xBC\xF2 00  }]";
  EXPECT_EQ(feed({"x\x0E" + seq.substr(0, 7), seq.substr(7), "\x0E" + seq + "y"}), "xy");
  EXPECT_EQ(seen_, (std::vector<std::string>{seq, seq}));
  EXPECT_EQ(log(), "x\x0E" + seq + "\x0E" + seq + "y");
}

TEST_F(ConsoleTest, ShiftOutWithoutASequenceIsText) {
  EXPECT_EQ(feed({"a\x0E[{b"}), "a\x0E[{b");
  EXPECT_TRUE(seen_.empty());
}

TEST_F(ConsoleTest, InvalidAndUnfinishedBytesBecomeReplacementCharacters) {
  // 0xFF is no GB2312 byte; a lead byte at the very end never gets its trail.
  EXPECT_EQ(feed({"a\xFF"
                  "b\xB0"}),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST_F(ConsoleTest, SequenceThatNeverEndsIsHandedOnWhenTheConsoleCloses) {
  EXPECT_EQ(feed({"\x0E[{@64,64=3(7)1|20-80ZEL"}), "");
  EXPECT_EQ(seen_, (std::vector<std::string>{"[{@64,64=3(7)1|20-80ZEL"}));
}

TEST_F(ConsoleTest, StreamIsUnbufferedSoEachPrintArrivesAtOnce) {
  Console console(fds_[1], nullptr, [this](std::string_view s) { seen_.emplace_back(s); });
  std::fprintf(console.stream(), "\x0E[{@A(7)1-%d|%d%s}]", 207, 135, "x");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0], "[{@A(7)1-207|135x}]");
  std::fputs("ok\n", console.stream());
  char buffer[8] = {};
  EXPECT_EQ(read(fds_[0], buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "ok\n");
}

} // namespace
