// The built binary on a host that does not play along: standard descriptors closed, the program's
// own output files aimed at ZEL.COM, a font file cut during the run, names holding escape
// sequences, an interpreter of the same name planted beside ZEL.COM. ZEL.COM stays as it was
// through each.
#include "process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const std::string kOld("\0\1\3\2", 4), kNew("\1\1\3\2", 4);

class HostileHostTest : public ::testing::Test {
protected:
  void SetUp() override { write_file(dir.path / "ZEL.COM", zel_file('a', kOld, 90)); }
  RunResult run(std::map<std::string, std::string> env, std::vector<std::string> argv = {}) {
    env.emplace("VPC_DISPLAY", "headless");
    if (argv.empty()) argv = {TYPOVARN_BINARY};
    return run_program(argv, dir.path, env);
  }
  std::string file() { return read_file(dir.path / "ZEL.COM"); }
  ScratchDir dir;
};

TEST_F(HostileHostTest, ClosedStandardDescriptorsNeverLeadIntoTheFile) {
  const struct {
    const char* keys;
    const char* adapter;
    vpc::ExitStatus status;
    const std::string& record;
  } cases[] = {
      {"Down", "vga", vpc::ExitStatus::keys_ran_out,
       kOld}, // the script runs out: a line on standard error
      {"Esc", "ega", vpc::ExitStatus::failed,
       kOld}, // refused mode: the program's message and a line
      {"Enter Down Enter F2", "vga", vpc::ExitStatus::done,
       kNew}, // a save still writes its four bytes only
  };
  // The folder and ZEL.COM would take descriptors 1 and 2 if they were left free.
  for (const char* closing : {">&- 2>&-", ">&- 2>&- <&-"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(closing) + " " + c.keys);
      write_file(dir.path / "ZEL.COM", zel_file('a', kOld, 90));
      const RunResult r = run({{"VPC_KEYS", c.keys}, {"VPC_ADAPTER", c.adapter}},
                              {"sh", "-c", std::string("exec \"$0\" \"$1\" ") + closing,
                               TYPOVARN_BINARY, dir.path.string()});
      EXPECT_EQ(r.status, int(c.status));
      EXPECT_EQ(file(), zel_file('a', c.record, 90));
    }
  }
}

TEST_F(HostileHostTest, OutputFilesAimedAtTheProgramsFileAreRefused) {
  std::filesystem::create_symlink(dir.path / "ZEL.COM", dir.path / "link.png");
  std::filesystem::create_hard_link(dir.path / "ZEL.COM", dir.path / "to-zel");
  const std::string here = dir.path.string();
  const struct {
    const char* what;
    std::map<std::string, std::string> env;
    std::string says;
  } cases[] = {
      {"snapshot", {{"VPC_SNAPSHOT", here + "/ZEL.COM"}}, "VPC_SNAPSHOT='" + here + "/ZEL.COM'"},
      {"snapshot through a link", {{"VPC_SNAPSHOT", here + "/link.png"}}, "VPC_SNAPSHOT="},
      {"snapshot by another path", {{"VPC_SNAPSHOT", here + "/./sub/../ZEL.COM"}}, "VPC_SNAPSHOT"},
      // A new file zel.com would be found as ZEL.COM once ZEL.COM is gone, and make the name
      // ambiguous while it is there.
      {"snapshot in another case", {{"VPC_SNAPSHOT", here + "/zel.com"}}, "VPC_SNAPSHOT"},
      {"snap: in the script",
       {{"VPC_KEYS", "snap:" + here + "/ZEL.COM Esc"}},
       "VPC_KEYS: 'snap:" + here + "/ZEL.COM'"},
      {"screen text", {{"VPC_SCREEN_TEXT", here + "/ZEL.COM"}}, "VPC_SCREEN_TEXT="},
      {"text: in the script",
       {{"VPC_KEYS", "text:" + here + "/to-zel Esc"}},
       "VPC_KEYS: 'text:" + here + "/to-zel'"},
      {"console log", {{"VPC_CONSOLE_LOG", here + "/ZEL.COM"}}, "VPC_CONSOLE_LOG="},
      {"console log through a link", {{"VPC_CONSOLE_LOG", here + "/link.png"}}, "VPC_CONSOLE_LOG="},
  };
  std::filesystem::create_directory(dir.path / "sub");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto env = c.env;
    env.emplace("VPC_KEYS", "Enter Down Enter F2");
    const RunResult r = run(env);
    EXPECT_EQ(r.status, int(vpc::ExitStatus::refused)) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("would write over ZEL.COM, the kept file; give another path"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(file(), zel_file('a', kOld, 90));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "zel.com"));
  }
  // Given as the folder's file on the command line, the same.
  const RunResult r = run({{"VPC_SNAPSHOT", "ZEL.COM"}, {"VPC_KEYS", "Esc"}},
                          {TYPOVARN_BINARY, (dir.path / "ZEL.COM").string()});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::refused)) << r.err;
  EXPECT_EQ(file(), zel_file('a', kOld, 90));
}

TEST_F(HostileHostTest, AnOutputThroughALinkToNothingIsRefusedAndMakesNoFile) {
  // A new zel.com beside ZEL.COM would make the next start refuse both.
  std::filesystem::create_symlink("zel.com", dir.path / "shot.png");
  for (const char* setting : {"VPC_SNAPSHOT", "VPC_CONSOLE_LOG"}) {
    SCOPED_TRACE(setting);
    const RunResult r = run({{setting, (dir.path / "shot.png").string()}, {"VPC_KEYS", "Esc"}});
    EXPECT_EQ(r.status, int(vpc::ExitStatus::refused)) << r.err;
    EXPECT_EQ(r.err, "typovarn: " + std::string(setting) + "='" + (dir.path / "shot.png").string() +
                         "' is a symbolic link to nothing, and no file is made through a link; "
                         "give another path\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "zel.com"));
    EXPECT_EQ(file(), zel_file('a', kOld, 90));
  }
}

TEST_F(HostileHostTest, AConsoleLogThatCannotBeWrittenEndsTheRunWithFour) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const RunResult r = run({{"VPC_CONSOLE_LOG", "/dev/full"}, {"VPC_KEYS", "Enter Down Enter F2"}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::snapshot_failed));
  EXPECT_EQ(r.err, "typovarn: the console log '/dev/full' could not be written: No space left on "
                   "device\n");
  EXPECT_EQ(file(), zel_file('a', kNew, 90)) << "the save itself went through";
}

TEST_F(HostileHostTest, ASnapshotOnAPipeWithoutAReaderFailsInsteadOfWaiting) {
  const std::filesystem::path pipe = dir.path / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const RunResult r = run({{"VPC_SNAPSHOT", pipe.string()}, {"VPC_KEYS", "Enter Down Enter F2"}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::snapshot_failed));
  EXPECT_EQ(r.err,
            "typovarn: no snapshot written to " + pipe.string() + ": No such device or address\n");
  EXPECT_EQ(file(), zel_file('a', kNew, 90)) << "the save itself went through";
}

TEST_F(HostileHostTest, AFontFileCutDuringTheRunGivesTheFallbacksAndOneLineNotASignal) {
  const std::filesystem::path font = dir.path / "song.ttf";
  std::filesystem::copy_file(TYPOVARN_FONT_ROOT "/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf",
                             font);
  write_file(dir.path / "fonts.map", "0 song.ttf\n");
  // Cut once its first glyph is drawn, on the main screen; the font list's preview then draws
  // glyphs it has not drawn yet.
  const char* asan = getenv("ASAN_OPTIONS");
  const RunResult r =
      run({{"VPC_FONTMAP", (dir.path / "fonts.map").string()},
           {"VPC_KEYS", "Enter Down Up Esc Esc"},
           {"LD_PRELOAD", TYPOVARN_CUT_FONT},
           {"CUT_FONT_FILE", font.string()},
           {"CUT_FONT_SIZE", "10"},
           // A sanitizer build's runtime then comes after the preload.
           {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::filesystem::file_size(font), 10u) << "the font file was not cut";
  EXPECT_EQ(r.err, "typovarn: font " + font.string() +
                       " (face 0) was cut to 10 bytes during the run; its glyphs come from the "
                       "fallback fonts\n");
  EXPECT_EQ(file(), zel_file('a', kOld, 90));
}

TEST_F(HostileHostTest, ControlCharactersInNamesAndTokensReachTheTerminalAsEscapes) {
  // A folder whose name retitles a terminal, holding no ZEL.COM.
  const auto odd = dir.path / "a\x1b]0;owned\x07z\xff";
  std::filesystem::create_directory(odd);
  // None of them reaches standard error raw.
  const auto unescaped = [](const RunResult& r) { return r.err.find('\x1b') != std::string::npos; };
  RunResult r = run({{"VPC_KEYS", "Esc"}}, {TYPOVARN_BINARY, odd.string()});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
  EXPECT_FALSE(unescaped(r));
  EXPECT_NE(r.err.find(dir.path.string() + "/a\\e]0;owned\\az\\xff cannot be opened"),
            std::string::npos)
      << r.err;
  r = run({{"VPC_KEYS", "Esc"}}, {TYPOVARN_BINARY, (odd / "nothing\n").string()});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::refused));
  EXPECT_FALSE(unescaped(r));
  EXPECT_NE(r.err.find("/a\\e]0;owned\\az\\xff/nothing\\n' cannot be used"), std::string::npos)
      << r.err;
  // A key token.
  r = run({{"VPC_KEYS", "Esc \x1b[2J\x9b"}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::refused));
  EXPECT_NE(r.err.find("unknown key '\\e[2J\\x9b'"), std::string::npos) << r.err;
  EXPECT_FALSE(unescaped(r));
}

TEST_F(HostileHostTest, TheInterpreterIsFoundWhereTypovarnStartedNotBesideTheFile) {
  // A program named like the interpreter beside ZEL.COM, which an empty PATH entry would find
  // after the change into that folder.
  const std::string mark = (dir.path / "planted-ran").string();
  write_file(dir.path / "planted-sh", "#!/bin/sh\necho ran > '" + mark + "'\n");
  chmod((dir.path / "planted-sh").c_str(), 0755);
  ScratchDir elsewhere;
  const RunResult r = run_program({TYPOVARN_BINARY, dir.path.string()}, elsewhere.path,
                                  {{"VPC_DISPLAY", "headless"},
                                   {"VPC_KEYS", "Enter Down Enter F3"},
                                   {"COMSPEC", "planted-sh"},
                                   {"PATH", std::string(":") + getenv("PATH")}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(mark)) << "the planted program ran";
  EXPECT_EQ(r.err, "typovarn: F3: the command interpreter planted-sh (COMSPEC) cannot be started: "
                   "No such file or directory\n");
  EXPECT_EQ(file(), zel_file('a', kNew, 90));
}

} // namespace
