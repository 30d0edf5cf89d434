// Start-up through the built binary: the banner lines, every start-up failure with its message
// and status, and ZEL.COM left as it was.
#include "process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kEnglishBanner =
    "KORVA 3.0 ZEL Typovarn. Copyright (C) 2026 typovarn developers.\n";

// ERR is exactly one line that holds each of PARTS.
void expect_one_line_naming(const std::string& err, const std::vector<std::string>& parts) {
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("typovarn: ", 0), 0u) << err;
  for (const std::string& p : parts)
    EXPECT_NE(err.find(p), std::string::npos) << "'" << p << "' in " << err;
}

// What a folder holds where ZEL.COM should be, and the cause the machine's line must give.
struct UnopenedCase {
  const char* what;
  void (*make)(const std::filesystem::path&);
  std::string name; // of the file, as the line gives it
  std::string cause;
};

class StartupTest : public ::testing::Test {
protected:
  RunResult start(std::map<std::string, std::string> env = {}, std::vector<std::string> prefix = {},
                  std::vector<std::string> args = {}) {
    env.emplace("VPC_DISPLAY", "headless");
    env.emplace("VPC_KEYS", "Esc");
    env["VPC_CONSOLE_LOG"] = (dir.path / "console.log").string();
    std::vector<std::string> argv = prefix;
    argv.push_back(TYPOVARN_BINARY);
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, dir.path, env);
  }
  std::string console() { return read_file(dir.path / "console.log"); }

  // A fresh folder made by C.make: the program's message on standard output, byte for byte, and
  // one line naming the file, the folder and the cause; whatever file is there left as it was.
  void expect_not_opened(const UnopenedCase& c, const std::vector<std::string>& as_user = {}) {
    ScratchDir fresh;
    std::swap(dir.path, fresh.path);
    c.make(dir.path);
    if (!as_user.empty()) chmod(dir.path.c_str(), 0777);
    const RunResult r = start({}, as_user);
    EXPECT_EQ(r.status, int(vpc::ExitStatus::failed)) << r.err;
    EXPECT_EQ(r.out, kBanner + "ZEL.COM 不存在\a\n");
    EXPECT_EQ(console(), gb(kBanner) + gb("ZEL.COM 不存在") + "\a\n");
    expect_one_line_naming(r.err, {c.name + " in " + dir.path.string(),
                                   "cannot be opened for reading and writing: " + c.cause});
    for (const char* name : {"ZEL.COM", "zel.com"})
      if (std::filesystem::is_regular_file(dir.path / name)) {
        chmod((dir.path / name).c_str(), 0644);
        EXPECT_EQ(read_file(dir.path / name), zel_file('s'));
      }
    std::swap(dir.path, fresh.path);
  }

  ScratchDir dir;
};

TEST_F(StartupTest, WithoutHostPrintsTheTwoEnglishLinesOnly) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const RunResult r = start({{"VPC_HOST", "off"}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(r.out, kEnglishBanner + "KORVA 3.0 not present\a\n");
  EXPECT_EQ(console(), r.out);
  expect_one_line_naming(r.err, {"VPC_HOST=off", "host system is not resident"});
  EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s'));
}

TEST_F(StartupTest, WithoutSpecialDisplayProgramAsksForIt) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const RunResult r = start({{"VPC_QJ", "off"}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(r.out, kBanner + "请先运行特殊显示程序(QJ.COM)\a\n");
  EXPECT_EQ(console(), gb(kBanner) + gb("请先运行特殊显示程序(QJ.COM)") + "\a\n");
  expect_one_line_naming(r.err, {"VPC_QJ=off", "special-display program is not loaded"});
}

TEST_F(StartupTest, FileThatCannotBeOpenedForUpdateIsReportedMissing) {
  const UnopenedCase cases[] = {
      {"missing", [](const std::filesystem::path&) {}, "ZEL.COM",
       "there is no such file, in any case"},
      {"another name",
       [](const std::filesystem::path& d) { write_file(d / "ZEL.EXE", zel_file('s')); }, "ZEL.COM",
       "there is no such file, in any case"},
      {"directory",
       [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "ZEL.COM"); },
       "ZEL.COM", "it is a folder"},
      {"two spellings",
       [](const std::filesystem::path& d) {
         write_file(d / "Zel.Com", zel_file('s'));
         write_file(d / "zel.com", zel_file('s'));
       },
       "ZEL.COM", "several names differ only in case (Zel.Com, zel.com)"},
      // Never read from, so never waited on: not a file the word processor could have.
      {"FIFO", [](const std::filesystem::path& d) { mkfifo((d / "ZEL.COM").c_str(), 0600); },
       "ZEL.COM", "it is a FIFO (a named pipe), not a file, and is never read from"},
      {"link to a FIFO",
       [](const std::filesystem::path& d) {
         mkfifo((d / "pipe").c_str(), 0600);
         std::filesystem::create_symlink(d / "pipe", d / "ZEL.COM");
       },
       "ZEL.COM", "it is a FIFO (a named pipe), not a file, and is never read from"},
      {"link to /dev/zero",
       [](const std::filesystem::path& d) {
         std::filesystem::create_symlink("/dev/zero", d / "ZEL.COM");
       },
       "ZEL.COM", "it is a character device, not a file, and is never read from"},
      {"link to /dev/full",
       [](const std::filesystem::path& d) {
         std::filesystem::create_symlink("/dev/full", d / "ZEL.COM");
       },
       "ZEL.COM", "it is a character device, not a file, and is never read from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_not_opened(c);
  }
}

TEST_F(StartupTest, FileWithoutPermissionIsReportedMissingWithTheSystemsReason) {
  // Root opens any file: the run is then made as nobody, when that user can run the binary.
  std::vector<std::string> as_user;
  if (geteuid() == 0) {
    if (!on_path("setpriv")) GTEST_SKIP() << "running as root, and setpriv (util-linux) is missing";
    as_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    std::vector<std::string> probe = as_user;
    probe.push_back(TYPOVARN_BINARY);
    probe.push_back("--version");
    if (run_program(probe, "/", {}).status != 0)
      GTEST_SKIP() << "running as root, and nobody cannot run " << TYPOVARN_BINARY;
  }
  const UnopenedCase cases[] = {
      {"read-only",
       [](const std::filesystem::path& d) {
         write_file(d / "ZEL.COM", zel_file('s'));
         chmod((d / "ZEL.COM").c_str(), 0444);
       },
       "ZEL.COM", "Permission denied"},
      {"unreadable",
       [](const std::filesystem::path& d) {
         write_file(d / "zel.com", zel_file('s'));
         chmod((d / "zel.com").c_str(), 0200);
       },
       "zel.com", "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_not_opened(c, as_user);
  }
}

TEST_F(StartupTest, FileTooShortForTheRecordIsAReadError) {
  for (size_t size : {0, 31, 32, 35}) {
    SCOPED_TRACE(size);
    write_file(dir.path / "ZEL.COM", zel_file('s', kStartRecord, size));
    const RunResult r = start();
    EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
    EXPECT_EQ(r.out, kBanner + "文件读写错误\a\n");
    EXPECT_EQ(console(), gb(kBanner) + gb("文件读写错误") + "\a\n");
    expect_one_line_naming(
        r.err, {(dir.path / "ZEL.COM").string() + " is " + std::to_string(size) + " bytes long",
                "needs 36"});
    EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s', kStartRecord, size));
  }
}

TEST_F(StartupTest, ExactAndLargeFilesAreAccepted) {
  for (size_t size : {36, 3 << 20}) {
    SCOPED_TRACE(size);
    write_file(dir.path / "ZEL.COM", zel_file('s', kStartRecord, size));
    const RunResult r = start();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s', kStartRecord, size));
  }
}

TEST_F(StartupTest, OtherAdaptersAreRefusedAfterASecondBanner) {
  for (const char* adapter : {"ega", "hercules"}) {
    SCOPED_TRACE(adapter);
    write_file(dir.path / "ZEL.COM", zel_file('s'));
    const RunResult r = start({{"VPC_ADAPTER", adapter}});
    EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
    EXPECT_EQ(r.out, kBanner + kBanner + "该程序必须运行于VGA方式\a\n");
    EXPECT_EQ(console(), gb(kBanner) + gb(kBanner) + gb("该程序必须运行于VGA方式") + "\a\n");
    expect_one_line_naming(r.err, {std::string("VPC_ADAPTER=") + adapter, "VGA"});
    EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s'));
  }
}

TEST_F(StartupTest, WindowWithoutADesktopTakesTheRefusedModePathAndSaysWhy) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const RunResult r = start({{"VPC_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(r.out, kBanner + kBanner + "该程序必须运行于VGA方式\a\n");
  expect_one_line_naming(r.err, {"no display", "set DISPLAY", "VPC_DISPLAY=headless", "VPC_KEYS"});
  EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s'));
}

TEST_F(StartupTest, LowerCaseFileNameIsFoundAsDosWould) {
  write_file(dir.path / "zel.com", zel_file('s'));
  const RunResult r = start({{"VPC_KEYS", "F2"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "ZEL.COM"));
  EXPECT_EQ(read_file(dir.path / "zel.com"), zel_file('s'));
}

TEST_F(StartupTest, SettingValuesAreTakenInAnyCase) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const struct {
    std::map<std::string, std::string> env;
    vpc::ExitStatus status;
    std::string out;
  } cases[] = {
      {{{"VPC_DISPLAY", "HEADLESS"}, {"VPC_ADAPTER", "Vga"}, {"VPC_HOST", "ON"}, {"VPC_QJ", "On"}},
       vpc::ExitStatus::done,
       kBanner},
      {{{"VPC_DISPLAY", "Headless"}, {"VPC_HOST", "OFF"}},
       vpc::ExitStatus::failed,
       kEnglishBanner + "KORVA 3.0 not present\a\n"},
      {{{"VPC_DISPLAY", "headless"}, {"VPC_ADAPTER", "EGA"}},
       vpc::ExitStatus::failed,
       kBanner + kBanner + "该程序必须运行于VGA方式\a\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env.rbegin()->first + "=" + c.env.rbegin()->second);
    const RunResult r = start(c.env);
    EXPECT_EQ(r.status, int(c.status)) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(StartupTest, BadSettingIsRefusedBeforeTheProgramStarts) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const struct {
    const char* name;
    const char* value;
    const char* says; // besides the setting's name
  } cases[] = {
      {"VPC_HOST", "yes", "use on or off"},
      {"VPC_QJ", "1", "use on or off"},
      {"VPC_ADAPTER", "cga", "use vga, ega or hercules"},
      {"VPC_DISPLAY", "x", "use window, headless or terminal"},
      {"VPC_SCALE", "9", "1 to 8"},
      // An unknown key lists the names there are.
      {"VPC_KEYS", "Esc Foo", "unknown key 'Foo'; the names (in any case) are up down left right"},
      {"VPC_KEYS", "@/nonexistent/keys", "cannot be read: No such file or directory"},
      // Settings files are regular files of at most 1 MiB, read with their errors checked.
      {"VPC_KEYS", "@/dev/zero",
       "'@/dev/zero' cannot be read: it is a character device, not a file; give a file of at "
       "most 1 MiB"},
      {"VPC_FONTMAP", "/dev/zero",
       "'/dev/zero' cannot be read: it is a character device, not a file; give a file of at "
       "most 1 MiB"},
      {"VPC_KEYS", "@/proc/self/mem", "'@/proc/self/mem' cannot be read: Input/output error"},
      {"VPC_FONTMAP", "/proc/self/mem", "'/proc/self/mem' cannot be read: Input/output error"},
      {"VPC_KEYS", "Down*0", "bad repeat count in 'Down*0'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    const RunResult r = start({{c.name, c.value}});
    EXPECT_EQ(r.status, int(vpc::ExitStatus::refused));
    EXPECT_EQ(r.out, "");
    expect_one_line_naming(r.err, {c.name, c.says});
    EXPECT_FALSE(std::filesystem::exists(dir.path / "console.log")) << "the machine was powered on";
  }
}

TEST_F(StartupTest, SettingsFilesOverTheLimitAreRefusedAndOneAtItIsRead) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const std::string big = (dir.path / "big").string();
  write_file(big, std::string(2 << 20, ' ') + "Esc");
  for (const char* name : {"VPC_KEYS", "VPC_FONTMAP"}) {
    SCOPED_TRACE(name);
    const RunResult r =
        start({{name, (std::string(name) == "VPC_KEYS" ? "@" : "") + big}, {"VPC_KEYS", "Esc"}});
    EXPECT_EQ(r.status, int(vpc::ExitStatus::refused));
    expect_one_line_naming(r.err, {"is 2097155 bytes long; give a file of at most 1 MiB"});
  }
  // A key file of exactly 1 MiB is read: blanks, then Esc.
  write_file(big, std::string((1 << 20) - 3, ' ') + "Esc");
  const RunResult r = start({{"VPC_KEYS", "@" + big}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s'));
}

TEST_F(StartupTest, ScriptThatRunsOutWhileWaitingEndsWithStatusThree) {
  write_file(dir.path / "ZEL.COM", zel_file('s'));
  const RunResult r = start({{"VPC_KEYS", "Down Down"}});
  EXPECT_EQ(r.status, int(vpc::ExitStatus::keys_ran_out));
  EXPECT_NE(r.err.find("key script"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(dir.path / "ZEL.COM"), zel_file('s'));
}

} // namespace
