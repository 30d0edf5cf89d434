// The console's standard output on Windows: its bytes go out as they are, no CR put before a LF;
// a Chinese console's code page takes GB2312's own bytes, any other UTF-8.
#include "pc/devices/console.h"
#include "pc/platform.h"
#include "scratch.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

namespace {

TEST(WindowsConsoleOutput, TheBytesGoOutAsTheyAreWithoutTheLibrarysLineEnds) {
  windows_test::Scratch d;
  const auto path = d.path / "out.txt";
  // Opened as the C library opens standard output: in text mode.
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, 0644);
  ASSERT_GE(fd, 0);
  vpc::platform::start_console_output(fd);
  ASSERT_EQ(_write(fd, "A\r\nB\n", 5), 5);
  _close(fd);
  EXPECT_EQ(windows_test::read_file(path), "A\r\nB\n");
}

// Sets the console's output code page for a test, and puts it back.
class ConsoleCodePage {
public:
  explicit ConsoleCodePage(unsigned cp) : saved_(GetConsoleOutputCP()) {
    set_ = SetConsoleOutputCP(cp);
  }
  ~ConsoleCodePage() {
    if (set_) SetConsoleOutputCP(saved_);
  }
  bool set() const { return set_; }

private:
  unsigned saved_;
  bool set_;
};

TEST(WindowsConsoleOutput, AChineseCodePageTakesGb2312AndAnyOtherUtf8) {
  // Wine gives a console only on a terminal: the run under script(1) (tests/windows/) says so.
  if (!GetConsoleOutputCP()) {
    ASSERT_EQ(std::getenv("VPC_TEST_CONSOLE"), nullptr) << "no console on the terminal";
    GTEST_SKIP() << "no console to set";
  }
  // GB18030's 54936 is not a console code page under Wine.
  const struct {
    unsigned code_page;
    vpc::OutputEncoding text;
  } cases[] = {
      {936, vpc::OutputEncoding::gb2312},
      {65001, vpc::OutputEncoding::utf8},
      {437, vpc::OutputEncoding::utf8},
      {1252, vpc::OutputEncoding::utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code_page);
    const ConsoleCodePage page(c.code_page);
    ASSERT_TRUE(page.set());
    ASSERT_EQ(GetConsoleOutputCP(), c.code_page);
    EXPECT_EQ(vpc::platform::start_console_output(_fileno(stdout)), c.text);
  }
}

} // namespace
