// The console: GB2312 text to UTF-8 (or as it is, for a reader of GB2312) at once, display
// sequences to the special-display program, every byte to the log, however the writes are split.
#include "pc/devices/console.h"
#include "pc/glyphs/gb2312.h"
#include "pc/machine/shielded.h"
#include "support/case_name.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <iterator>
#include <new>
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
  std::string feed(const std::vector<std::string>& chunks,
                   vpc::OutputEncoding encoding = vpc::OutputEncoding::utf8) {
    {
      Console console(fds_[1], encoding, std::fopen(log_.c_str(), "wb"),
                      [this](std::string_view s) { seen_.emplace_back(s); });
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

TEST_F(ConsoleTest, AGb2312ReaderGetsTheBytesAsTheyAreAndTheLogTheSame) {
  EXPECT_EQ(feed({"A\xCB", "\xCE\a\n\x0E[{@A(7)1|2x}]z"}, vpc::OutputEncoding::gb2312),
            "A\xCB\xCE\a\nz");
  EXPECT_EQ(log(), "A\xCB\xCE\a\n\x0E[{@A(7)1|2x}]z");
}

TEST_F(ConsoleTest, AGb2312ReaderGetsAQuestionMarkForWhatIsNoCharacter) {
  // 0x80 starts nothing in GB2312 but a four-byte character in GB18030; a lone lead ends it.
  EXPECT_EQ(feed({"\x80\x31\xAA\xB0\xA1", "\xC8"}, vpc::OutputEncoding::gb2312), "?1?\xB0\xA1?");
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
  Console console(fds_[1], vpc::OutputEncoding::utf8, nullptr,
                  [this](std::string_view s) { seen_.emplace_back(s); });
  std::fprintf(console.stream(), "\x0E[{@A(7)1-%d|%d%s}]", 207, 135, "x");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0], "[{@A(7)1-207|135x}]");
  std::fputs("ok\n", console.stream());
  char buffer[8] = {};
  EXPECT_EQ(read(fds_[0], buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "ok\n");
}

TEST_F(ConsoleTest, ASequenceThatRunsOutOfMemoryFailsItsWriteAndIsDrawnOnce) {
  int drawn = 0;
  {
    Console console(fds_[1], vpc::OutputEncoding::utf8, nullptr, [&](std::string_view) {
      ++drawn;
      throw std::bad_alloc();
    });
    // Nothing unwinds through stdio: the write fails, the machine throws it again later.
    EXPECT_EQ(std::fputs("\x0E[{@A(7)1-2|3x}]", console.stream()), EOF);
    EXPECT_THROW(vpc::rethrow_held(), std::bad_alloc);
  } // closing the console draws nothing left half-done
  EXPECT_EQ(drawn, 1);
}

// Bytes that start no character, pairs that are none, and pairs cut by a write, each decoded as
// glibc's iconv decodes them: one replacement character, then on at the very next byte.
struct Tricky {
  const char* what;
  std::vector<std::string> chunks;
  std::string want;
};

void PrintTo(const Tricky& t, std::ostream* os) { *os << t.what; }

class ConsoleDecodes : public ConsoleTest, public ::testing::WithParamInterface<Tricky> {};

TEST_P(ConsoleDecodes, AsIconvDoes) {
  EXPECT_EQ(feed(GetParam().chunks), GetParam().want) << GetParam().what;
}

const std::string kR = "\xEF\xBF\xBD"; // U+FFFD

INSTANTIATE_TEST_SUITE_P(
    Bytes, ConsoleDecodes,
    ::testing::Values(Tricky{"ASCII and controls pass",
                             {std::string("\0\x01\x7F~", 4)},
                             std::string("\0\x01\x7F~", 4)},
                      Tricky{"C1 and 0xA0 start nothing", {"\x80\x9F\xA0z"}, kR + kR + kR + "z"},
                      Tricky{"lead before ASCII: the ASCII stays",
                             {"\xB0"
                              "A"},
                             kR + "A"},
                      Tricky{"trail 0xFF is none", {"\xB0\xFF"}, kR + kR},
                      Tricky{"an empty row: its trail starts again", {"\xAA\xB0\xA1"}, kR + "啊"},
                      Tricky{"an empty cell of row 2", {"\xA2\xA1\xA1"}, kR + "\u3000"},
                      Tricky{"rows past 0xF7", {"\xF8\xA1\xA1"}, kR + "\u3000"},
                      Tricky{"single shifts wait for a byte too",
                             {"\x8E", "\xA1"
                                      "x"},
                             kR + kR + "x"},
                      Tricky{"a pair cut by a write", {"\xBA", "\xBA", "\xD7", "\xD6"}, "汉字"},
                      Tricky{"a lone lead at the end", {"\xC8"}, kR},
                      Tricky{"a lead cut off by a sequence", {"\xC8\x0E[{@}]x"}, kR + "x"}),
    support::case_name);

// The old way, through iconv at run time: what the console must still write for any bytes.
std::string iconv_decode(std::string bytes, size_t& left, const char* from = "GB2312") {
  iconv_t cd = iconv_open("UTF-8", from);
  std::string out;
  char buffer[64];
  char* in = bytes.data();
  left = bytes.size();
  while (left > 0) {
    char* o = buffer;
    size_t o_left = sizeof buffer;
    const size_t r = iconv(cd, &in, &left, &o, &o_left);
    out.append(buffer, size_t(o - buffer));
    if (r != size_t(-1) || errno == E2BIG) continue;
    if (errno == EINVAL) break;
    out += "\xEF\xBF\xBD";
    ++in;
    --left;
  }
  iconv_close(cd);
  return out;
}

TEST(Gb2312ToUtf8, MatchesIconvForEveryOneAndTwoByteText) {
  // Decoding looks at most two bytes ahead, so every pair, alone and before a further byte,
  // covers every case.
  for (int a = 0; a < 256; ++a)
    for (int b = -1; b < 256; ++b)
      for (const char* tail : {"", "\xA1", "q"}) {
        std::string text(1, char(a));
        if (b >= 0) text += char(b);
        text += tail;
        size_t left = 0;
        const std::string want = iconv_decode(text, left);
        std::string got;
        const size_t used = vpc::gb2312_to_utf8(text, got);
        ASSERT_EQ(got, want) << std::hex << a << " " << b << " " << tail;
        ASSERT_EQ(text.size() - used, left) << std::hex << a << " " << b << " " << tail;
      }
}

TEST(Gb2312Checked, ReadsUnderGbkAndGb18030AsTheUtf8ReadsButForQuestionMarks) {
  for (const char* reader : {"GB18030", "GBK"})
    for (int a = 0; a < 256; ++a)
      for (int b = -1; b < 256; ++b)
        for (const char* tail : {"", "\xA1", "q", "0"}) {
          std::string text(1, char(a));
          if (b >= 0) text += char(b);
          text += tail;
          std::string utf8, checked;
          const size_t used = vpc::gb2312_to_utf8(text, utf8);
          ASSERT_EQ(vpc::gb2312_checked(text, checked), used);
          // GBK and GB18030 map two of GB2312's marks to other code points for the same mark:
          // A1A4 the middle dot to U+00B7, A1AA the dash to U+2014.
          for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xEF\xBF\xBD", "?"},
                                         {"\u30FB", "\u00B7"},
                                         {"\u2015", "\u2014"}})
            for (size_t at; (at = utf8.find(from)) != std::string::npos;)
              utf8.replace(at, from.size(), to);
          size_t left = 0;
          ASSERT_EQ(iconv_decode(checked, left, reader), utf8)
              << reader << std::hex << " " << a << " " << b << " " << tail;
          ASSERT_EQ(left, 0u) << reader << std::hex << " " << a << " " << b << " " << tail;
        }
}

} // namespace
