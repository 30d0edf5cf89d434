// The machine's command line through the built binary: a PATH starts the program in that folder
// and nowhere else, bad arguments are refused before anything starts, and --help and --version
// answer without the machine.
#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kSaved = std::string("\1\1\3\2", 4); // 宋 took the next library, 仿宋简
const char* kTakeNextAndSave = "Enter Down Enter F2";

// The user's current folder holds a ZEL.COM of its own; the one meant is elsewhere.
class CommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(here());
    fs::create_directories(there());
    write_file(here() / "ZEL.COM", zel_file('h'));
  }
  fs::path here() const { return dir.path / "here"; }
  fs::path there() const { return dir.path / "zel files"; }
  RunResult start(std::vector<std::string> args, const std::string& keys = kTakeNextAndSave) {
    args.insert(args.begin(), TYPOVARN_BINARY);
    return run_program(args, here(),
                       {{"VPC_DISPLAY", "headless"},
                        {"VPC_KEYS", keys},
                        {"VPC_CONSOLE_LOG", (dir.path / "console.log").string()}});
  }
  ScratchDir dir;
};

TEST_F(CommandLineTest, PathStartsTheProgramInThatFolderAndEditsItsFileAlone) {
  struct Case {
    const char* name; // of the file in the other folder
    std::string arg;  // the argument, relative to the scratch directory's "here"
  };
  const Case cases[] = {
      {"ZEL.COM", "../zel files"},         {"ZEL.COM", "../zel files/"},
      {"ZEL.COM", "../zel files/ZEL.COM"}, {"zel.com", "../zel files/zel.com"},
      {"Zel.Com", "../zel files/Zel.Com"}, {"Zel.Com", "../zel files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg + " holding " + c.name);
    fs::remove_all(there());
    fs::create_directories(there());
    write_file(there() / c.name, zel_file('t'));
    const RunResult r = start({c.arg});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(there() / c.name), zel_file('t', kSaved));
    EXPECT_EQ(read_file(here() / "ZEL.COM"), zel_file('h'));
  }
}

TEST_F(CommandLineTest, AbsolutePathWorksFromAnyFolder) {
  write_file(there() / "ZEL.COM", zel_file('t'));
  const RunResult r = start({(there() / "ZEL.COM").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(there() / "ZEL.COM"), zel_file('t', kSaved));
  EXPECT_EQ(read_file(here() / "ZEL.COM"), zel_file('h'));
}

TEST_F(CommandLineTest, AFolderThroughALinkIsTheOneTheKernelNames) {
  // here/lnk -> ../zel files/sub: "lnk/.." is "zel files", whatever "here/lnk/.." reads as text.
  fs::create_directories(there() / "sub");
  fs::create_directory_symlink("../zel files/sub", here() / "lnk");
  for (const char* arg : {"lnk/..", "lnk/../ZEL.COM"}) {
    SCOPED_TRACE(arg);
    write_file(there() / "ZEL.COM", zel_file('t'));
    const RunResult r = start({arg});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(there() / "ZEL.COM"), zel_file('t', kSaved));
    EXPECT_EQ(read_file(here() / "ZEL.COM"), zel_file('h'));
  }
  // Its messages name the folder as it was given.
  fs::remove(there() / "ZEL.COM");
  const RunResult r = start({"lnk/.."});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(r.err, "typovarn: ZEL.COM in lnk/.. cannot be opened for reading and writing: there "
                   "is no such file, in any case\n");
}

// A folder whose path is longer than the kernel takes in one name: reached one step at a time.
TEST_F(CommandLineTest, AFolderDeeperThanAPathCanNameWorksFromInsideIt) {
  const std::string step(200, 'd');
  std::string cd;
  int folder = open(here().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  for (int i = 0; i < 25; ++i) { // 25 * 201 bytes: past PATH_MAX
    ASSERT_EQ(mkdirat(folder, step.c_str(), 0755), 0);
    const int next = openat(folder, step.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    folder = next;
    ASSERT_GE(folder, 0);
    cd += "cd " + step + " && ";
  }
  ASSERT_EQ(mkdirat(folder, "SUB", 0755), 0);
  const auto put = [&](const char* name, const std::string& bytes) {
    const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);
  };
  const auto get = [&](const char* name) {
    std::string bytes(256, '\0');
    const int fd = openat(folder, name, O_RDONLY);
    if (fd < 0) return std::string("(none)");
    bytes.resize(size_t(std::max<ssize_t>(0, read(fd, bytes.data(), bytes.size()))));
    close(fd);
    return bytes;
  };
  for (const char* arg : {"", ".", "ZEL.COM", "SUB"}) {
    SCOPED_TRACE(arg);
    const bool sub = std::string(arg) == "SUB";
    put("ZEL.COM", zel_file('d'));
    put("SUB/ZEL.COM", zel_file('s'));
    // bash, whose cd falls back to a relative step where the whole path would be too long.
    const RunResult r =
        run_program({"bash", "-c", cd + "exec \"$0\" $1", TYPOVARN_BINARY, arg}, here(),
                    {{"VPC_DISPLAY", "headless"}, {"VPC_KEYS", kTakeNextAndSave}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(get("ZEL.COM"), sub ? zel_file('d') : zel_file('d', kSaved));
    EXPECT_EQ(get("SUB/ZEL.COM"), sub ? zel_file('s', kSaved) : zel_file('s'));
  }
  close(folder);
}

TEST_F(CommandLineTest, BadArgumentsAreRefusedBeforeAnythingStarts) {
  write_file(there() / "ZEL.COM", zel_file('t'));
  write_file(there() / "notes.txt", "notes");
  const std::vector<std::string> cases[] = {
      {"../zel files/notes.txt"},
      {"../zel files/ZEL.EXE"},
      {"../nowhere"},
      {"../zel files/ZEL.COM/"},
      {"../zel files", "ZEL.COM"},
      {"--hold", "../zel files"},
      {"-v"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    const RunResult r = start(args);
    EXPECT_EQ(r.status, int(vpc::ExitStatus::refused));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("usage: typovarn"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path / "console.log")) << "the machine was powered on";
    EXPECT_EQ(read_file(there() / "ZEL.COM"), zel_file('t'));
    EXPECT_EQ(read_file(here() / "ZEL.COM"), zel_file('h'));
  }
}

TEST_F(CommandLineTest, HelpAndVersionAnswerOnStandardOutputWithoutTheMachine) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  const Case cases[] = {
      {{"--help"}, "Usage: typovarn [FOLDER | FOLDER/ZEL.COM]"},
      {{"-h"}, "Usage: typovarn [FOLDER | FOLDER/ZEL.COM]"},
      {{"../nowhere", "--help"}, "Usage: typovarn [FOLDER | FOLDER/ZEL.COM]"},
      {{"--version"}, "typovarn " TYPOVARN_VERSION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // Bad settings too: nothing of the machine is read.
    std::vector<std::string> argv = c.args;
    argv.insert(argv.begin(), TYPOVARN_BINARY);
    const RunResult r = run_program(argv, here(), {{"VPC_DISPLAY", "nowhere"}, {"VPC_KEYS", "F2"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.first_line);
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(here() / "ZEL.COM"), zel_file('h'));
    // The help names the argument, the keys, the settings and where the manual is.
    if (c.first_line.starts_with("Usage")) {
      for (const char* part : {"FOLDER/ZEL.COM", "F2 save and quit", "F3 save and run zel", "Esc",
                               "VPC_DISPLAY=window|headless|terminal", "VPC_KEYS", "COMSPEC",
                               "Exit status", "man typovarn"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
  }
}

} // namespace
