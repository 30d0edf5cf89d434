// F3's processes on Windows: the command runs through the interpreter COMSPEC names (cmd.exe), in
// the disk's folder (hanzi and a space in its name), sees COMSPEC naming it, and its status comes
// back; an interpreter found nowhere, or found only in the disk's folder, is a failure to start.
#include "pc/devices/processes.h"
#include "pc/platform.h"
#include "scratch.h"

#include <cctype>
#include <cerrno>
#include <gtest/gtest.h>
#include <io.h>

namespace {

using windows_test::read_file;
using windows_test::write_file;

class WindowsProcessTest : public testing::Test {
protected:
  void SetUp() override { folder_ = windows_test::open_folder(dir_.path); }
  void TearDown() override {
    if (folder_ >= 0) _close(folder_);
  }
  std::unique_ptr<vpc::ProcessBackend> processes(const std::string& comspec) {
    return vpc::platform::make_process_backend(comspec, folder_);
  }
  windows_test::Scratch dir_;
  int folder_ = -1;
};

TEST_F(WindowsProcessTest, RunsTheCommandThroughCmdInTheDiskFolderWithComspecNamingIt) {
  ASSERT_GE(folder_, 0);
  // The DOS program beside its wrapper, which Windows cannot run: the wrapper is what starts.
  write_file(dir_.path / "ZEL.COM", std::string(64, '\xC3'));
  write_file(dir_.path / "zel.bat", "@echo off\r\n"
                                    "echo ran %1> mark.txt\r\n"
                                    "echo %COMSPEC%> comspec.txt\r\n"
                                    "echo %PATHEXT%> pathext.txt\r\n"
                                    "exit /b 3\r\n");
  const auto p = processes("cmd");
  EXPECT_EQ(p->run("zel once"), 3);
  EXPECT_FALSE(p->last_failure());
  // zel.bat found and its mark left in the disk's folder: the interpreter's current folder.
  EXPECT_EQ(read_file(dir_.path / "mark.txt"), "ran once\r\n");
  const std::string comspec = read_file(dir_.path / "comspec.txt");
  EXPECT_TRUE(comspec.ends_with("cmd.exe\r\n")) << comspec;
  EXPECT_NE(comspec.find(':'), std::string::npos) << "a full path: " << comspec;
  // The other extensions kept, in their order, for what the wrapper itself starts.
  std::string extensions = read_file(dir_.path / "pathext.txt");
  for (char& c : extensions)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(extensions.find(".COM"), std::string::npos) << extensions;
  EXPECT_TRUE(extensions.starts_with(".EXE;.BAT;.CMD")) << extensions;
}

TEST_F(WindowsProcessTest, TheCommandsStatusComesBackAsItsLowByte) {
  ASSERT_GE(folder_, 0);
  const auto p = processes("cmd");
  EXPECT_EQ(p->run("exit 0"), 0);
  EXPECT_EQ(p->run("exit 7"), 7);
  EXPECT_EQ(p->run("exit 300"), 300 & 0xFF);
}

TEST_F(WindowsProcessTest, AnInterpreterThatCannotBeStartedIsAFailureWithItsCause) {
  ASSERT_GE(folder_, 0);
  // Only in the disk's folder, where the interpreter is never looked for.
  write_file(dir_.path / "myshell.bat", "@echo off\r\necho ran> mark.txt\r\n");
  const struct {
    const char* what;
    std::string comspec;
  } cases[] = {
      {"a bare name found nowhere", "no-such-shell"},
      {"a bare name only in the disk's folder", "myshell"},
      {"a path to nothing", windows_test::utf8(dir_.path / "none" / "cmd.exe")},
      {"empty: no interpreter", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = processes(c.comspec);
    EXPECT_EQ(p->run("zel"), -1);
    EXPECT_EQ(p->last_failure(), ENOENT);
  }
  EXPECT_EQ(read_file(dir_.path / "mark.txt"), "");
}

TEST_F(WindowsProcessTest, AFolderThatIsNotOpenIsAFailureNotAnotherFolder) {
  const auto p = processes("cmd");
  _close(folder_);
  folder_ = -1;
  EXPECT_EQ(p->run("exit 0"), -1);
  EXPECT_EQ(p->last_failure(), EBADF);
}

} // namespace
