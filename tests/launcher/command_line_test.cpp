// The machine's command line: which folder a PATH starts the program in, which arguments are
// refused and why, and the options that answer without starting the machine.
#include "launcher/command_line.h"
#include "support/scratch_dir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Action = launcher::CommandLine::Action;

// A tree of the cases that matter: a folder whose name has a space, the file in mixed case, two
// spellings side by side, a file of another name, and a folder named ZEL.COM.
class CommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* f : {"zel files/Zel.Com", "both/ZEL.COM", "both/zel.com", "three/zel.com",
                          "three/Zel.com", "exact/ZEL.COM", "exact/notes.txt", "exact/ZEL.EXE",
                          "exact/ZEL.COM.bak", "-dash/ZEL.COM"}) {
      fs::create_directories((root / f).parent_path());
      std::ofstream(root / f) << "x";
    }
    fs::create_directories(root / "dirnamed/ZEL.COM");
  }

  // Parses ARGS, each "@" at the start of one replaced by the scratch root.
  launcher::CommandLine parse(std::vector<std::string> args) {
    std::vector<const char*> argv;
    for (std::string& a : args) {
      if (!a.empty() && a[0] == '@') a = (root / a.substr(1)).string();
      argv.push_back(a.c_str());
    }
    return launcher::parse_command_line(argv);
  }

  ScratchDir scratch;
  const fs::path root = scratch.path;
};

// Whether LINE opened FOLDER: the same folder by device and inode, whatever the names.
bool opened(const launcher::CommandLine& line, const fs::path& folder) {
  struct stat a, b;
  return line.opened && fstat(line.opened->get(), &a) == 0 && stat(folder.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

TEST_F(CommandLineTest, PathSelectsTheFolderTheProgramStartsIn) {
  struct Case {
    std::vector<std::string> args;
    std::string folder; // under the scratch root
    std::string shown;  // the folder's name in messages, under the scratch root
  };
  const Case cases[] = {
      {{"@exact"}, "exact", "exact"},
      {{"@exact/"}, "exact", "exact/"},
      {{"@exact/./"}, "exact", "exact/./"},
      {{"@exact/ZEL.COM"}, "exact", "exact"},
      {{"@zel files/Zel.Com"}, "zel files", "zel files"},
      {{"@zel files"}, "zel files", "zel files"},
      {{"@both/ZEL.COM"}, "both", "both"},
      {{"@both"}, "both", "both"},
      {{"@three/../exact/ZEL.COM"}, "exact", "three/../exact"},
      {{"@dirnamed/ZEL.COM"}, "dirnamed/ZEL.COM", "dirnamed/ZEL.COM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const launcher::CommandLine line = parse(c.args);
    ASSERT_EQ(line.action, Action::run) << line.message;
    EXPECT_TRUE(opened(line, root / c.folder));
    EXPECT_EQ(line.folder, (root / c.shown).string());
  }
  // None: the current folder, by the name the kernel gives it.
  const launcher::CommandLine line = parse({});
  ASSERT_EQ(line.action, Action::run) << line.message;
  EXPECT_TRUE(opened(line, fs::current_path()));
  EXPECT_EQ(line.folder, fs::current_path().string());
}

TEST_F(CommandLineTest, AFolderThroughALinkIsTheOneTheKernelNames) {
  // exact/up -> ../both/sub: "up/.." is both, not exact.
  fs::create_directories(root / "both/sub");
  fs::create_directory_symlink("../both/sub", root / "exact/up");
  for (const char* arg : {"@exact/up/..", "@exact/up/../ZEL.COM"}) {
    SCOPED_TRACE(arg);
    const launcher::CommandLine line = parse({arg});
    ASSERT_EQ(line.action, Action::run) << line.message;
    EXPECT_TRUE(opened(line, root / "both"));
    EXPECT_FALSE(opened(line, root / "exact"));
    EXPECT_EQ(line.folder, (root / "exact/up/..").string());
  }
}

TEST_F(CommandLineTest, RelativePathIsTakenFromTheCurrentFolder) {
  const fs::path old = fs::current_path();
  fs::current_path(root / "exact");
  const struct {
    std::vector<const char*> argv;
    fs::path folder;
    const char* shown; // as given
  } cases[] = {
      {{"."}, root / "exact", "."},
      {{"ZEL.COM"}, root / "exact", "."},
      {{"../exact"}, root / "exact", "../exact"},
      {{"--", "../-dash"}, root / "-dash", "../-dash"},
      {{"--", "-dash"}, root / "exact/-dash", "-dash"},
  };
  fs::create_directory(root / "exact/-dash");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv.back());
    const launcher::CommandLine line = launcher::parse_command_line(c.argv);
    EXPECT_EQ(line.action, Action::run) << line.message;
    EXPECT_TRUE(opened(line, c.folder));
    EXPECT_EQ(line.folder, c.shown);
  }
  // The name is taken as written: on this file system zel.com is not ZEL.COM.
  const char* other_case[] = {"zel.com"};
  EXPECT_EQ(launcher::parse_command_line(other_case).action, Action::refuse);
  fs::current_path(old);
}

TEST_F(CommandLineTest, RefusalsSayWhyOnOneLineWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string why; // part of the message
  };
  const Case cases[] = {
      {{"@exact/notes.txt"}, "is neither a folder nor a file named ZEL.COM"},
      {{"@exact/ZEL.EXE"}, "is neither a folder nor a file named ZEL.COM"},
      {{"@exact/ZEL.COM.bak"}, "is neither a folder nor a file named ZEL.COM"},
      {{"@exact/missing"}, "No such file or directory"},
      {{"@exact/ZEL.COM/"}, "Not a directory"},
      {{"@nowhere/ZEL.COM"}, "No such file or directory"},
      {{""}, "an empty PATH"},
      {{"@exact", "@both"}, "one PATH at most, but 2 were given"},
      {{"@exact", "@both", "@three"}, "one PATH at most, but 3 were given"},
      {{"-v"}, "unknown option '-v'"},
      {{"--hold", "@exact"}, "unknown option '--hold'"},
      {{"-dash"}, "unknown option '-dash'"},
      // The program would open ZEL.COM, not the file named, or no file at all.
      {{"@both/zel.com"}, "the program would open ZEL.COM"},
      {{"@three/zel.com"}, "the program would open none of them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const launcher::CommandLine line = parse(c.args);
    ASSERT_EQ(line.action, Action::refuse);
    EXPECT_NE(line.message.find(c.why), std::string::npos) << line.message;
    EXPECT_NE(line.message.rfind("typovarn", 0), 0u) << "the lines' name is error_line's";
    EXPECT_NE(line.message.find("usage: typovarn"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;
  }
}

TEST_F(CommandLineTest, HelpAndVersionAnswerWhateverElseIsGiven) {
  struct Case {
    std::vector<std::string> args;
    Action action;
  };
  const Case cases[] = {
      {{"--help"}, Action::help},
      {{"-h"}, Action::help},
      {{"--version"}, Action::version},
      {{"@exact", "--help"}, Action::help},
      {{"--version", "-h"}, Action::version},
      {{"-h", "a", "b"}, Action::help},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(parse(c.args).action, c.action);
  }
  // After "--" they are paths like any other.
  EXPECT_EQ(parse({"--", "--help"}).action, Action::refuse);
}

TEST(CommandLineTexts, VersionIsTheProjectsAndHelpCoversArgumentKeysSettingsAndManual) {
  EXPECT_EQ(launcher::version_text(), "typovarn " TYPOVARN_VERSION "\n");
  const std::string help = launcher::help_text();
  for (const char* part : {"typovarn [FOLDER | FOLDER/ZEL.COM]", "--version", "F2", "F3", "Esc",
                           "Ctrl+F5", "VPC_DISPLAY", "VPC_KEYS", "COMSPEC", "man typovarn"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  EXPECT_EQ(help.back(), '\n');
}

} // namespace
