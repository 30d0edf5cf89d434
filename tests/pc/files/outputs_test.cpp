// The machine's own output files against the files the settings keep: an output is told apart on
// the descriptor it got, so no name, link or hard link leads it onto a kept file, even one put in
// place after the check at power-on; a new file is never made through a link.
#include "pc/failures/cause.h"
#include "pc/files/outputs.h"
#include "pc/machine/machine.h"
#include "pc/pc.h"
#include "program/app/run.h"
#include "support/program_fixture.h"
#include "support/scratch_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kKept = "kept bytes, 40 of them, never to change.";

class OutputGuardTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::ofstream(root / "ZEL.COM", std::ios::binary) << kKept;
    fs::create_directory(root / "elsewhere");
  }
  // Opens PATH (under the root) through the guard and writes TEXT; the reason when it fails.
  std::string write(const fs::path& path, const std::string& text = "new") {
    const vpc::Result<std::FILE*> f = guard.open(path.string());
    if (!f) return vpc::cause(f.failure());
    std::fputs(text.c_str(), *f);
    EXPECT_EQ(std::fclose(*f), 0);
    return "";
  }
  std::string kept() { return read_file(root / "ZEL.COM"); }

  ScratchDir scratch;
  const fs::path root = scratch.path;
  vpc::Disk disk{root.string()};
  vpc::OutputGuard guard{disk, {"ZEL.COM"}};
};

TEST_F(OutputGuardTest, AnyWayOntoTheKeptFileIsRefusedAndLeavesItWhole) {
  fs::create_symlink(root / "ZEL.COM", root / "elsewhere/link.png");
  fs::create_hard_link(root / "ZEL.COM", root / "elsewhere/hard.png");
  fs::create_directory(root / "sub");
  const std::string over = "it would write over ZEL.COM, the kept file";
  const struct {
    const char* what;
    fs::path path;
  } cases[] = {
      {"the name itself", root / "ZEL.COM"},
      {"another path to it", root / "sub/../ZEL.COM"},
      {"a link", root / "elsewhere/link.png"},
      {"a hard link", root / "elsewhere/hard.png"},
      // A new entry that the disk would then find as the kept one.
      {"a new name in another case", root / "zel.com"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(write(c.path), over);
    EXPECT_EQ(kept(), kKept);
  }
  EXPECT_FALSE(fs::exists(root / "zel.com"));
}

TEST_F(OutputGuardTest, ALinkToNothingIsNeverFollowedToMakeAFile) {
  fs::create_symlink("zel.com", root / "shot.png");
  fs::create_symlink(root / "elsewhere/made.png", root / "elsewhere/dangling.png");
  for (const fs::path& link : {root / "shot.png", root / "elsewhere/dangling.png"}) {
    SCOPED_TRACE(link);
    EXPECT_EQ(write(link), "it is a symbolic link to nothing, and no file is made through a link");
    EXPECT_THROW(guard.check("VPC_SNAPSHOT='x'", link.string()), vpc::SettingsError);
  }
  EXPECT_FALSE(fs::exists(root / "zel.com")) << "a second spelling of ZEL.COM was made";
  EXPECT_FALSE(fs::exists(root / "elsewhere/made.png"));
}

TEST_F(OutputGuardTest, OtherFilesAreMadeOrEmptiedThenWritten) {
  std::ofstream(root / "elsewhere/old.png") << "a longer file than what replaces it";
  fs::create_symlink(root / "elsewhere/old.png", root / "elsewhere/to-old.png");
  EXPECT_EQ(write(root / "elsewhere/new.png", "made"), "");
  EXPECT_EQ(read_file(root / "elsewhere/new.png"), "made");
  EXPECT_EQ(write(root / "elsewhere/to-old.png", "short"), "") << "a link to a file is followed";
  EXPECT_EQ(read_file(root / "elsewhere/old.png"), "short");
  EXPECT_EQ(write(root / "nowhere/x.png"), "No such file or directory");
  ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(write(root / "pipe"), "No such device or address") << "a FIFO without a reader";
  EXPECT_NO_THROW(guard.check("VPC_SNAPSHOT='x'", (root / "elsewhere/new.png").string()));
}

TEST_F(OutputGuardTest, ALinkPutInPlaceAfterTheCheckLeadsNowhere) {
  const fs::path shot = root / "elsewhere/shot.png";
  EXPECT_NO_THROW(guard.check("VPC_SNAPSHOT='shot.png'", shot.string()));
  fs::create_symlink(root / "ZEL.COM", shot);
  EXPECT_EQ(write(shot), "it would write over ZEL.COM, the kept file");
  EXPECT_EQ(kept(), kKept);
}

// The whole machine: a snapshot asked for at power-on, a link to the program's file put where it
// goes while the program runs, before the snapshot is written.
class OutputRace : public ProgramTest {};

TEST_F(OutputRace, TheSnapshotNeverLandsOnTheProgramsFile) {
  const auto before = write_zel({0, 1, 3, 2});
  vpc::Settings s;
  s.kept = {"ZEL.COM"};
  s.snapshot = (dir_ / "shot.png").string();
  power_on("Enter Down Enter", s);
  bool linked = false;
  at_next_wait(
      [&] {
        linked = true;
        fs::create_symlink(dir_ / "ZEL.COM", dir_ / "shot.png");
      },
      "F2");
  ::testing::internal::CaptureStderr();
  const int status = until_power_off([] { MAIN(); });
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(linked);
  EXPECT_EQ(m().power_off(status), int(vpc::ExitStatus::snapshot_failed));
  auto saved = before;
  saved[32] = 1;
  EXPECT_EQ(read_zel(), saved) << "the save went through, and nothing else reached the file";
  EXPECT_EQ(err, "no snapshot written to " + (dir_ / "shot.png").string() +
                     ": it would write over ZEL.COM, the kept file\n");
}

} // namespace
