// The ways a run ends, through the built binary: save, save and run, quit, Esc; a save that
// fails; the road of one choice in the console log; the main screen in a snapshot.
#include "process.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CommandsTest : public ::testing::Test {
protected:
  void SetUp() override { write_file(dir.path / "ZEL.COM", zel_file('c', kStartRecord, 80)); }
  // TOOL, when given, runs the program (e.g. prlimit and its options).
  RunResult run(const std::string& keys, std::map<std::string, std::string> env = {},
                std::vector<std::string> tool = {}) {
    env["VPC_DISPLAY"] = "headless";
    env["VPC_KEYS"] = keys;
    env.emplace("VPC_CONSOLE_LOG", (dir.path / "console.log").string());
    tool.push_back(TYPOVARN_BINARY);
    return run_program(tool, dir.path, env);
  }
  std::string file() { return read_file(dir.path / "ZEL.COM"); }
  // A stand-in word processor on PATH that leaves a mark, with the signals it ignores, and fails.
  std::string stand_in_zel() {
    const auto bin = dir.path / "bin";
    std::filesystem::create_directory(bin);
    const std::string mark = "\"" + (dir.path / "mark").string() + "\"";
    write_file(bin / "zel", "#!/bin/sh\necho ran > " + mark +
                                "\ngrep ^SigIgn: /proc/$$/status >> " + mark + "\nexit 7\n");
    chmod((bin / "zel").c_str(), 0755);
    return bin.string() + ":" + getenv("PATH");
  }
  // F2 and F3 after a choice that the disk refuses: the program's message and the failed status,
  // one line naming the step and REASON, the word processor not run. A tool's limit would hold for
  // the console log too: none is kept.
  void expect_failed_save(const std::string& reason, const std::vector<std::string>& tool = {}) {
    for (const char* keys : {"Enter Down Enter F2", "Enter Down Enter F3"}) {
      SCOPED_TRACE(keys);
      const RunResult r = run(keys, {{"PATH", stand_in_zel()}, {"VPC_CONSOLE_LOG", ""}}, tool);
      EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
      EXPECT_EQ(r.out, kBanner + "文件读写错误\a\n");
      EXPECT_EQ(r.err, "typovarn: the choice was not saved in " + (dir.path / "ZEL.COM").string() +
                           ": writing the record failed: " + reason + "\n");
      EXPECT_FALSE(std::filesystem::exists(dir.path / "mark"));
    }
  }
  ScratchDir dir;
};

TEST_F(CommandsTest, SaveWritesAllFourSlotsInFileOrder) {
  // 仿 -> 楷体繁 (23), 楷 -> 综艺繁 (33); 宋 and 黑 untouched are written too.
  const RunResult r = run("Down Enter End Up*8 Enter End Enter End Enter F2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(file(), zel_file('c', std::string("\0\x17\x21\2", 4), 80));
}

TEST_F(CommandsTest, QuitAndEscLeaveTheFileAsItWas) {
  for (const char* keys : {"Enter Down Enter F4", "Enter Down Enter Esc", "Esc"}) {
    SCOPED_TRACE(keys);
    const RunResult r = run(keys);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file(), zel_file('c', kStartRecord, 80));
  }
}

TEST_F(CommandsTest, SaveAndRunStartsTheWordProcessorAndEndsWithZero) {
  const RunResult r = run("Enter Down Enter F3", {{"PATH", stand_in_zel()}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(file(), zel_file('c', std::string("\1\1\3\2", 4), 80));
  // The word processor starts as from a shell: the machine's own SIGXFSZ setting stays its own.
  const std::string mark = read_file(dir.path / "mark");
  ASSERT_EQ(mark.rfind("ran\nSigIgn:", 0), 0u) << mark;
  const unsigned long ignored = std::stoul(mark.substr(mark.find(':') + 1), nullptr, 16);
  EXPECT_EQ(ignored & (1ul << (SIGXFSZ - 1)), 0u) << mark;
}

TEST_F(CommandsTest, SaveAndRunWithoutAnInterpreterStillSavesAndEndsWithZero) {
  write_file(dir.path / "notes.txt", "not a program\n");
  const struct {
    const char* what;
    std::string comspec;
    std::string reason;
  } cases[] = {
      {"missing", (dir.path / "no-such-shell").string(), "No such file or directory"},
      {"not on PATH", "no-such-shell", "No such file or directory"},
      {"not executable", (dir.path / "notes.txt").string(), "Permission denied"},
      {"a folder", dir.path.string(), "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir.path / "ZEL.COM", zel_file('c', kStartRecord, 80));
    const RunResult r =
        run("Enter Down Enter F3", {{"PATH", stand_in_zel()}, {"COMSPEC", c.comspec}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.err, "typovarn: F3: the command interpreter " + c.comspec +
                         " (COMSPEC) cannot be started: " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "mark"));
    EXPECT_EQ(file(), zel_file('c', std::string("\1\1\3\2", 4), 80))
        << "the record was not written";
  }
}

TEST_F(CommandsTest, SavePastAFileSizeLimitNamesTheStepAndTheReasonAndChangesNothing) {
  // ulimit -f as prlimit sets it: the record's offset is past the limit. The signal the limit
  // raises must not kill the PC before it can say so.
  if (!on_path("prlimit")) GTEST_SKIP() << "prlimit (util-linux) is not installed";
  expect_failed_save("File too large; nothing was written", {"prlimit", "--fsize=32", "--"});
  EXPECT_EQ(file(), zel_file('c', kStartRecord, 80));
  // Two of the four bytes fit under the limit: they are put back, never left as a mix.
  expect_failed_save("File too large; bytes 32 to 35 hold the old record again",
                     {"prlimit", "--fsize=34", "--"});
  EXPECT_EQ(file(), zel_file('c', kStartRecord, 80));
}

TEST_F(CommandsTest, RoadOfOneChoiceInTheConsoleLog) {
  const RunResult r = run("Down Down Enter Down Enter F2");
  EXPECT_EQ(r.status, 0) << r.err;
  auto seq = [](const std::string& s) { return std::string(1, '\x0E') + gb(s); };
  std::string want = gb(kBanner) + seq("[{@64,64=3(7)1|20-80ZEL 字 体 设 置}]");
  want += seq("[{@48,48=0(1)7-34|140宋}]") + seq("[{@24,24(7)1-98|152宋体简}]") +
          seq("[{@64,56=0(14)9|127-387汉字系统}]");
  want += seq("[{@48,48=0(7)1-34|210仿}]") + seq("[{@24,24(7)1-98|222仿宋简}]");
  want += seq("[{@48,48=0(7)1-34|280黑}]") + seq("[{@24,24(7)1-98|292黑体简}]");
  want += seq("[{@48,48=0(7)1-34|350楷}]") + seq("[{@24,24(7)1-98|362楷体简}]");
  const char* rows[9] = {"  宋体简 00  ", "  仿宋简 01  ", "  黑体简 02  ",
                         "  楷体简 03  ", "  标宋简 04  ", "  细圆简 06  ",
                         "  准圆简 07  ", "  隶变简 08  ", "  大黑简 09  "};
  for (int i = 0; i < 9; ++i)
    want += seq("[{@A(7)1-207|" + std::to_string(135 + 30 * i) + rows[i] + "}]");
  // Down, Down in the style list.
  want += seq("[{@48,48=0(7)1-34|140宋}]") + seq("[{@24,24(7)1-98|152宋体简}]") +
          seq("[{@48,48=0(1)7-34|210仿}]") + seq("[{@24,24(7)1-98|222仿宋简}]") +
          seq("[{@64,56=1(14)9|127-387汉字系统}]");
  want += seq("[{@48,48=0(7)1-34|210仿}]") + seq("[{@24,24(7)1-98|222仿宋简}]") +
          seq("[{@48,48=0(1)7-34|280黑}]") + seq("[{@24,24(7)1-98|292黑体简}]") +
          seq("[{@64,56=2(14)9|127-387汉字系统}]");
  // Enter: the font list opens on 黑体简; Down moves to 楷体简; Enter takes it.
  want += seq("[{@A(1)7-207|195  黑体简 02  }]") + seq("[{@64,56=2(14)9|127-387汉字系统}]");
  want += seq("[{@A(7)1-207|195  黑体简 02  }]") + seq("[{@A(1)7-207|225  楷体简 03  }]") +
          seq("[{@64,56=3(14)9|127-387汉字系统}]");
  want += seq("[{@A(7)1-207|225  楷体简 03  }]") + seq("[{@48,48=0(1)7-34|280黑}]") +
          seq("[{@24,24(7)1-98|292楷体简}]") + seq("[{@64,56=3(14)9|127-387汉字系统}]");
  EXPECT_EQ(read_file(dir.path / "console.log"), want);
  EXPECT_EQ(file(), zel_file('c', std::string("\0\1\3\3", 4), 80));
}

TEST_F(CommandsTest, SnapshotAskedForThatCannotBeWrittenFailsTheRunWithFour) {
  const std::string nowhere = (dir.path / "no-such-folder" / "shot.png").string();
  struct Case {
    const char* what;
    std::string keys;
    std::map<std::string, std::string> env;
    vpc::ExitStatus status;
    std::string record; // ZEL.COM's afterwards
  };
  const std::string unchanged("\0\1\3\2", 4), saved("\1\1\3\2", 4);
  const Case cases[] = {
      {"VPC_SNAPSHOT, Esc",
       "Esc",
       {{"VPC_SNAPSHOT", nowhere}},
       vpc::ExitStatus::snapshot_failed,
       unchanged},
      {"snap:, Esc", "snap:" + nowhere + " Esc", {}, vpc::ExitStatus::snapshot_failed, unchanged},
      {"VPC_SNAPSHOT, saved",
       "Enter Down Enter F2",
       {{"VPC_SNAPSHOT", nowhere}},
       vpc::ExitStatus::snapshot_failed,
       saved},
      // The program's own failures and the machine's other endings keep their statuses.
      {"refused mode",
       "Esc",
       {{"VPC_SNAPSHOT", nowhere}, {"VPC_ADAPTER", "ega"}},
       vpc::ExitStatus::failed,
       unchanged},
      {"script ran out", "snap:" + nowhere + " Down", {}, vpc::ExitStatus::keys_ran_out, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir.path / "ZEL.COM", zel_file('c', unchanged, 80));
    const RunResult r = run(c.keys, c.env);
    EXPECT_EQ(r.status, int(c.status)) << r.err;
    EXPECT_EQ(r.out.substr(0, kBanner.size()), kBanner);
    EXPECT_NE(r.err.find("typovarn: no snapshot written to " + nowhere + ": "), std::string::npos)
        << r.err;
    EXPECT_EQ(file(), zel_file('c', c.record, 80));
  }
}

// A snapshot whose file opens but whose writes fail: the system's reason in the machine's one
// line, nothing of libpng's own. A file-size limit cuts it short; a file system with one page of
// room, mounted in a namespace of the run's own, fills up.
TEST_F(CommandsTest, SnapshotWhoseWritesFailGivesTheSystemsReason) {
  const auto full = dir.path / "full";
  std::filesystem::create_directory(full);
  const std::vector<std::string> mounted = {
      "unshare",    getuid() == 0 ? "-m" : "-rm",
      "--",         "sh",
      "-c",         "mount -t tmpfs -o size=4k tmpfs \"$0\" && exec \"$@\"",
      full.string()};
  const struct {
    const char* what;
    std::vector<std::string> tool;
    const char* reason;
  } cases[] = {
      {"file-size limit", {"prlimit", "--fsize=1000", "--"}, "File too large"},
      {"full file system", mounted, "No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!on_path(c.tool[0])) GTEST_SKIP() << c.tool[0] << " is not installed";
    if (c.tool[0] == "unshare" &&
        run_program({"unshare", getuid() == 0 ? "-m" : "-rm", "true"}, dir.path, {}).status != 0)
      GTEST_SKIP() << "no mount namespace can be made here";
    for (const char* request : {"snap:", "VPC_SNAPSHOT"}) {
      SCOPED_TRACE(request);
      const std::string shot = (full / "shot.png").string();
      const bool at_key = request[0] == 's';
      const RunResult r =
          run(at_key ? "snap:" + shot + " Esc" : "Esc",
              {{"VPC_CONSOLE_LOG", ""}, {"VPC_SNAPSHOT", at_key ? "" : shot}}, c.tool);
      EXPECT_EQ(r.status, int(vpc::ExitStatus::snapshot_failed));
      EXPECT_EQ(r.out, kBanner);
      EXPECT_EQ(r.err, "typovarn: no snapshot written to " + shot + ": " + c.reason + "\n");
      EXPECT_EQ(file(), zel_file('c', kStartRecord, 80));
    }
  }
}

TEST_F(CommandsTest, KeysWithShiftCtrlOrAltAreReadAndIgnored) {
  // Each script ends the same way with and without the modified keys between its own; the file,
  // the console and the screen must not tell the two apart.
  const struct {
    const char* with;
    const char* without;
    bool saves;
  } cases[] = {
      {"Shift-F2 Down Ctrl-F4 Enter Shift-Tab Alt-F3 Down Ctrl-Tab Ctrl-Enter Enter Alt-F4 F2",
       "Down Enter Down Enter F2", true},
      {"Down Enter Shift-F2 Ctrl-F4 Alt-F3 Shift-Tab Down Alt-Tab Ctrl-F3 Ctrl-Backspace Enter "
       "Shift-F3 Ctrl-F2 Alt-F2 Alt-X Ctrl-Home Ctrl-End F2",
       "Down Enter Down Enter F2", true},
      {"Enter Shift-Tab Ctrl-Tab Down Shift-F4 Alt-Esc Esc Ctrl-Esc", "Enter Down Esc Esc", false},
  };
  const std::string record("\0\1\3\2", 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with);
    std::string file_after[2], console[2], screen[2], out[2];
    int status[2];
    for (int i = 0; i < 2; ++i) {
      write_file(dir.path / "ZEL.COM", zel_file('c', record, 80));
      const auto png = dir.path / "end.png";
      const RunResult r = run(i == 0 ? c.with : c.without, {{"VPC_SNAPSHOT", png.string()}});
      status[i] = r.status;
      out[i] = r.out;
      file_after[i] = file();
      console[i] = read_file(dir.path / "console.log");
      screen[i] = read_file(png);
    }
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(status[0], status[1]);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(file_after[0], file_after[1]);
    EXPECT_EQ(file_after[1] != zel_file('c', record, 80), c.saves);
    EXPECT_EQ(console[0], console[1]);
    EXPECT_FALSE(screen[0].empty());
    EXPECT_EQ(screen[0], screen[1]);
  }
}

TEST_F(CommandsTest, MainScreenSnapshotAtTellingPixels) {
  const auto png_path = dir.path / "screen.png";
  const RunResult r = run("Esc", {{"VPC_SNAPSHOT", png_path.string()}});
  ASSERT_EQ(r.status, 0) << r.err;
  Png png;
  ASSERT_TRUE(read_png(png_path.string(), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 480);
  EXPECT_EQ(png.colour_type, 3);
  const struct {
    int x, y, index;
  } pixels[] = {{40, 0, 10},    {40, 2, 12},   {40, 50, 1},  {40, 97, 12},   {10, 300, 8},
                {20, 300, 15},  {200, 300, 7}, {22, 400, 1}, {383, 150, 11}, {500, 191, 0},
                {500, 194, 12}, {450, 400, 2}, {320, 460, 0}};
  for (const auto& p : pixels)
    EXPECT_EQ(png.at(p.x, p.y), p.index) << p.x << "," << p.y;
  ASSERT_GE(png.palette.size(), 9u);
  EXPECT_EQ(png.palette[8], (std::array<uint8_t, 3>{113, 125, 134}));
  EXPECT_EQ(file(), zel_file('c', kStartRecord, 80));
}

} // namespace
