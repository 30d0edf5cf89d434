// typovarn --show through the built binary: the four choices a record holds, in words and as
// JSON, each byte as the program reads it (the file's order 宋 仿 楷 黑, an unknown byte its
// slot's default); a file that cannot be read, with the cause a start gives; the file and its
// folder left as they were, whatever the settings ask for.
#include "process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ShowTest : public ::testing::Test {
protected:
  RunResult show(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    args.insert(args.begin(), TYPOVARN_BINARY);
    return run_program(args, dir.path, env);
  }
  std::string folder() const { return dir.path.string(); }
  ScratchDir dir;
};

TEST_F(ShowTest, FourLinesOneATypefaceWithTheLibraryItUses) {
  const struct {
    std::string record;
    const char* song;
    const char* fangsong;
    const char* hei;
    const char* kai;
  } cases[] = {
      {std::string("\0\1\3\2", 4), "宋体简 00", "仿宋简 01", "黑体简 02", "楷体简 03"},
      // File byte 2 is 楷's, byte 3 黑's.
      {std::string("\0\1\2\3", 4), "宋体简 00", "仿宋简 01", "楷体简 03", "黑体简 02"},
      // Font 5 is in no library: 宋 stays on its own.
      {std::string("\5\1\3\2", 4), "宋体简 00", "仿宋简 01", "黑体简 02", "楷体简 03"},
      {std::string(4, '\x14'), "宋体繁 20", "宋体繁 20", "宋体繁 20", "宋体繁 20"},
      // Bytes of 0x80 and more are 128 to 255, in no library.
      {"\x80\xFF\xA1\x9C", "宋体简 00", "仿宋简 01", "黑体简 02", "楷体简 03"},
      // Line feed, carriage return and end of file are font numbers like any other.
      {"\x0A\x0D\x1A\x21", "魏碑简 10", "姚体简 13", "综艺繁 33", "细圆繁 26"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.record));
    write_file(dir.path / "ZEL.COM", zel_file('s', c.record, 36));
    const RunResult r = show({"--show"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, std::string("宋 (Song): ") + c.song + "\n仿 (Fangsong): " + c.fangsong +
                         "\n黑 (Hei): " + c.hei + "\n楷 (Kai): " + c.kai + "\n");
  }
}

TEST_F(ShowTest, JsonGivesEachTypefacesByteAndTheLibraryTheProgramTakes) {
  write_file(dir.path / "zel.com", zel_file('s', std::string("\5\x16\x21\2", 4)));
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--show", "--json"},
                                               {"--json", "--show", folder()},
                                               {"--show", "--json", folder() + "/zel.com"}}) {
    SCOPED_TRACE(args.back());
    const RunResult r = show(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"({"typefaces":[)"
                     R"({"typeface":"宋","name":"Song","offset":32,"byte":5,"font":0,)"
                     R"("library":"宋体简 00"},)"
                     R"({"typeface":"仿","name":"Fangsong","offset":33,"byte":22,"font":22,)"
                     R"("library":"黑体繁 22"},)"
                     R"({"typeface":"黑","name":"Hei","offset":35,"byte":2,"font":2,)"
                     R"("library":"黑体简 02"},)"
                     R"({"typeface":"楷","name":"Kai","offset":34,"byte":33,"font":33,)"
                     R"("library":"综艺繁 33"}]})"
                     "\n");
  }
}

TEST_F(ShowTest, AFileThatCannotBeReadEndsWithFiveAndTheCause) {
  const struct {
    const char* what;
    std::string bytes; // none: no file
    mode_t mode;
    std::string err;
  } cases[] = {
      {"missing", "", 0644,
       "typovarn: ZEL.COM in " + folder() +
           " cannot be opened for reading: there is no such file, in any case\n"},
      {"35 bytes", zel_file('s', kStartRecord, 35), 0644,
       "typovarn: " + folder() +
           "/ZEL.COM is 35 bytes long; the settings record needs 36 (4 bytes at offset 32), so "
           "this is not the word processor's ZEL.COM\n"},
      {"unreadable", zel_file('s'), 0200,
       "typovarn: ZEL.COM in " + folder() + " cannot be opened for reading: Permission denied\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.path / "ZEL.COM");
    if (!c.bytes.empty()) {
      write_file(dir.path / "ZEL.COM", c.bytes);
      chmod((dir.path / "ZEL.COM").c_str(), c.mode);
    }
    if (c.mode == 0200 && geteuid() == 0) continue; // root reads it all the same
    const RunResult r = show({"--show", "--json", folder()});
    EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // The command line's own refusals stay what they are.
  EXPECT_EQ(show({"--json"}).status, int(vpc::ExitStatus::refused));
  EXPECT_EQ(show({"--show", folder() + "/missing"}).status, int(vpc::ExitStatus::refused));
}

TEST_F(ShowTest, NothingChangesNeitherTheFileNorItsFolder) {
  // Read-only, which a run could not open: shown all the same, and never opened for writing.
  const std::string bytes = zel_file('s', std::string("\1\1\3\2", 4), 36);
  write_file(dir.path / "ZEL.COM", bytes);
  write_file(dir.path / "console.log", "kept");
  chmod((dir.path / "ZEL.COM").c_str(), 0444);
  struct stat before;
  ASSERT_EQ(stat((dir.path / "ZEL.COM").c_str(), &before), 0);
  const RunResult r = show({"--show"}, {{"VPC_CONSOLE_LOG", "console.log"},
                                        {"VPC_SNAPSHOT", "shot.png"},
                                        {"VPC_SCREEN_TEXT", "text.txt"},
                                        {"VPC_KEYS", "F2"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "宋 (Song): 仿宋简 01");
  struct stat after;
  ASSERT_EQ(stat((dir.path / "ZEL.COM").c_str(), &after), 0);
  EXPECT_EQ(read_file(dir.path / "ZEL.COM"), bytes);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_EQ(read_file(dir.path / "console.log"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir.path / "shot.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "text.txt"));
}

} // namespace
