// The DOS disk over a folder that is not the current one: names found without regard to case,
// and every failure kept with its step and error.
#include "pc/devices/disk.h"
#include "support/case_name.h"
#include "support/scratch_dir.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Plants files in a fresh scratch folder, builds a vpc::Disk over it, then drives the streams that
// open returns with plain stdio calls. The failure table sends each row down one path: prepare the
// folder, inject a fault if the row has one, open, act, then compare last_failure with the
// expected step, error and name. A row without an act must fail in open itself; a row with one
// must open cleanly first.
class DiskTest : public ::testing::Test {
protected:
  void make(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  // A failed open comes back as the text "(none)", so a test can compare presence and content in
  // one expectation.
  std::string contents(vpc::Disk& disk, const char* name) {
    const vpc::Result<FILE*> f = disk.open(name, "rb");
    if (!f) return "(none)";
    std::string text;
    // An int keeps EOF apart from a 0xFF byte in the file.
    for (int c; (c = std::fgetc(*f)) != EOF;)
      text += char(c);
    std::fclose(*f);
    return text;
  }
  ScratchDir scratch_;
  // Initialised from scratch_, so it must stay declared after it.
  const fs::path root_ = scratch_.path;
};

// One disk serves all the opens while files are added, so each lookup must see the folder as it is
// now. ZEL.COM first has one match, then two inexact ones and thus none, then an exact one that
// wins over both.
TEST_F(DiskTest, FindsNamesInItsRootWithoutRegardToCase) {
  make("zel.com", "lower");
  vpc::Disk disk(root_.string());
  EXPECT_EQ(contents(disk, "ZEL.COM"), "lower");
  EXPECT_EQ(contents(disk, "zel.com"), "lower");
  make("Zel.Com", "mixed");
  EXPECT_EQ(contents(disk, "ZEL.COM"), "(none)") << "two entries differ only in case";
  make("ZEL.COM", "exact");
  EXPECT_EQ(contents(disk, "ZEL.COM"), "exact") << "the exact name comes first";
}

TEST_F(DiskTest, NeverLooksInTheCurrentFolder) {
  // The process id keeps runs that share a current folder from touching each other's file.
  const std::string name = "typovarn-cwd-" + std::to_string(getpid()) + ".txt";
  std::ofstream(name) << "cwd";
  vpc::Disk disk(root_.string());
  EXPECT_EQ(contents(disk, name.c_str()), "(none)");
  make(name, "root");
  EXPECT_EQ(contents(disk, name.c_str()), "root");
  // This file lies outside the scratch folder, so the test removes it itself.
  fs::remove(name);
}

// Bytes for an update in place.
std::span<const uint8_t> bytes(const char* text) {
  // A view without a copy: the text must outlive the span, and its ending zero is left out.
  return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

// From 0123456789, x replaces the byte at offset 2 through stdio and y the one at offset 7 through
// write_at, which gives 01x3456y89. The hook must fire for the second write but not for the flush.
TEST_F(DiskTest, WritesGoToTheFileAndAnUpdateCommitsThroughTheHook) {
  make("zel.com", "0123456789");
  std::string committed;
  vpc::Disk disk(root_.string(), [&](const std::string& name) -> vpc::Result<void> {
    committed = name;
    return {};
  });
  const vpc::Result<FILE*> f = disk.open("ZEL.COM", "rb+");
  ASSERT_TRUE(f);
  ASSERT_EQ(std::fseek(*f, 4, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(*f), '4');
  // C requires a reposition between a read and a write on an update stream.
  ASSERT_EQ(std::fseek(*f, 2, SEEK_SET), 0);
  std::fputc('x', *f);
  EXPECT_EQ(std::ftell(*f), 3);
  ASSERT_EQ(std::fflush(*f), 0);
  EXPECT_EQ(committed, "") << "a flush is no commit";
  EXPECT_TRUE(disk.write_at(*f, 7, bytes("y")));
  EXPECT_EQ(committed, "zel.com") << "the hook is told the file's own name";
  // The stream is still open here, so write_at must already have put its byte in the file.
  std::ifstream in(root_ / "zel.com", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "01x3456y89");
  EXPECT_EQ(std::fclose(*f), 0);
  EXPECT_FALSE(disk.last_failure());
}

// One way to fail for each step: what is in the root, how it is opened, what is done to it.
struct FailureCase {
  const char* label;
  void (*prepare)(const fs::path& root);
  const char* name;
  const char* mode;
  // Run on the opened stream; returns whether stdio (or the disk) reported the failure.
  bool (*act)(vpc::Disk& disk, FILE* f, const fs::path& root);
  vpc::Step step;
  int error;
  // The name the failure must carry: the folder's spelling, zel.com, once an entry is found, but
  // the requested ZEL.COM when the lookup finds none or too many.
  const char* failed_name;
  // A fault injected at every call of FAULT_STEP, when FAULT is not 0.
  vpc::Step fault_step = vpc::Step::lookup;
  int fault = 0;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

void nothing(const fs::path&) {}
void regular(const fs::path& root) { std::ofstream(root / "zel.com") << "0123456789"; }
void two_cases(const fs::path& root) {
  std::ofstream(root / "zel.com") << "a";
  std::ofstream(root / "ZEL.com") << "b";
}
// The link itself has the exact name, so the lookup succeeds and ENOENT comes from the open step
// instead.
void dangling(const fs::path& root) { fs::create_symlink(root / "gone", root / "ZEL.COM"); }
void folder(const fs::path& root) { fs::create_directory(root / "ZEL.COM"); }
void fifo(const fs::path& root) { ASSERT_EQ(mkfifo((root / "ZEL.COM").c_str(), 0600), 0); }

bool read_byte(vpc::Disk&, FILE* f, const fs::path&) {
  // EOF alone could mean the end of the file; ferror tells a failed read from it.
  return std::fgetc(f) == EOF && std::ferror(f);
}
bool write_bytes(vpc::Disk&, FILE* f, const fs::path&) {
  std::fputc('x', f);
  // fputc may only fill the buffer, so the flush forces the write whose failure is wanted.
  return std::fflush(f) != 0;
}
// An update in place, which commits what it wrote.
bool update(vpc::Disk& disk, FILE* f, const fs::path&) { return !disk.write_at(f, 0, bytes("x")); }
// Closes the descriptor behind the stream, as a failing file system loses it, then the stream.
bool close_lost(vpc::Disk&, FILE* f, const fs::path& root) {
  // A descriptor is matched by where its /proc link points, starting past the three standard
  // streams. readlink adds no terminator, so the zeroed array keeps one byte spare.
  for (int fd = 3; fd < 1024; ++fd) {
    char target[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (readlink(link.c_str(), target, sizeof target - 1) > 0 && root / "zel.com" == target) {
      ::close(fd);
      break;
    }
  }
  return std::fclose(f) != 0;
}

// Rows that leave out the last two fields inject nothing, because the folder, the mode or the act
// already causes the failure. In the others the fault's error equals the expected one, which shows
// that it arrives unchanged.
const FailureCase kFailures[] = {
    {"missing", nothing, "ZEL.COM", "rb+", nullptr, vpc::Step::lookup, ENOENT, "ZEL.COM"},
    {"ambiguous", two_cases, "ZEL.COM", "rb+", nullptr, vpc::Step::lookup, ENOTUNIQ, "ZEL.COM"},
    {"dangling_link", dangling, "ZEL.COM", "rb+", nullptr, vpc::Step::open, ENOENT, "ZEL.COM"},
    {"folder_for_update", folder, "ZEL.COM", "rb+", nullptr, vpc::Step::open, EISDIR, "ZEL.COM"},
    {"bad_mode", regular, "ZEL.COM", "q", nullptr, vpc::Step::open, EINVAL, "zel.com"},
    {"folder_for_reading", folder, "ZEL.COM", "rb", nullptr, vpc::Step::open, EISDIR, "ZEL.COM"},
    // Never opened for use, so never waited on nor read from.
    {"fifo", fifo, "ZEL.COM", "rb+", nullptr, vpc::Step::open, EINVAL, "ZEL.COM"},
    {"device", [](const fs::path& root) { fs::create_symlink("/dev/zero", root / "ZEL.COM"); },
     "ZEL.COM", "rb", nullptr, vpc::Step::open, EINVAL, "ZEL.COM"},
    {"open_that_fails", regular, "ZEL.COM", "rb+", nullptr, vpc::Step::open, EACCES, "zel.com",
     vpc::Step::open, EACCES},
    // After the open, on the descriptor: what it is, and the wait on its reads and writes.
    {"fstat_that_fails", regular, "ZEL.COM", "rb+", nullptr, vpc::Step::identify, EIO, "zel.com",
     vpc::Step::identify, EIO},
    {"fcntl_that_fails", regular, "ZEL.COM", "rb+", nullptr, vpc::Step::unblock, EIO, "zel.com",
     vpc::Step::unblock, EIO},
    {"read_that_fails", regular, "ZEL.COM", "rb", read_byte, vpc::Step::read, EIO, "zel.com",
     vpc::Step::read, EIO},
    {"write_to_a_full_disk", regular, "ZEL.COM", "rb+", write_bytes, vpc::Step::write, ENOSPC,
     "zel.com", vpc::Step::write, ENOSPC},
    {"write_in_an_update", regular, "ZEL.COM", "rb+", update, vpc::Step::write, EFBIG, "zel.com",
     vpc::Step::write, EFBIG},
    {"commit_that_fails", regular, "ZEL.COM", "rb+", update, vpc::Step::commit, EIO, "zel.com",
     vpc::Step::commit, EIO},
    {"close_of_a_lost_descriptor", regular, "ZEL.COM", "rb+", close_lost, vpc::Step::close, EBADF,
     "zel.com"},
};

class DiskFailureTest : public DiskTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DiskFailureTest, KeepsTheStepAndTheError) {
  const FailureCase& c = GetParam();
  c.prepare(root_);
  vpc::Disk disk(root_.string());
  // Installed before open, so that faults in the open, identify and unblock steps can strike
  // there. Other steps get nullopt and run as usual.
  if (c.fault)
    disk.inject([&](vpc::Step step) -> std::optional<vpc::DiskFault> {
      if (step == c.fault_step) return vpc::DiskFault{c.fault};
      return std::nullopt;
    });
  // Cleared so that a leftover value cannot satisfy the errno check below.
  errno = 0;
  const vpc::Result<FILE*> f = disk.open(c.name, c.mode);
  if (!c.act) {
    ASSERT_FALSE(f);
    EXPECT_EQ(errno, c.error) << "errno is left for the caller";
    EXPECT_EQ(f.failure().step, c.step);
    EXPECT_EQ(f.failure().error, c.error);
  } else {
    ASSERT_TRUE(f) << std::strerror(errno);
    EXPECT_FALSE(disk.last_failure()) << "nothing has failed yet";
    EXPECT_TRUE(c.act(disk, *f, root_)) << "the failure reaches the caller";
    // close_lost has already closed its stream, and a second fclose on it would be undefined.
    if (c.act != close_lost) std::fclose(*f);
  }
  // Read after the stream is closed, so closing must not wipe out the failure of the act.
  const auto failure = disk.last_failure();
  ASSERT_TRUE(failure);
  // Compared as names so that a mismatch prints words, not enum values.
  EXPECT_STREQ(vpc::step_name(failure->step), vpc::step_name(c.step));
  EXPECT_EQ(failure->error, c.error) << std::strerror(failure->error);
  EXPECT_EQ(failure->name, c.failed_name);
}

INSTANTIATE_TEST_SUITE_P(Steps, DiskFailureTest, ::testing::ValuesIn(kFailures),
                         support::case_name);

// Constructing the disk over a missing folder is no error in itself; the cause shows up at the
// first open, under the lookup step.
TEST_F(DiskTest, ARootThatCannotBeOpenedFailsEveryLookup) {
  vpc::Disk disk((root_ / "absent").string());
  EXPECT_FALSE(disk.open("ZEL.COM", "rb"));
  const auto failure = disk.last_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, vpc::Step::lookup);
  EXPECT_EQ(failure->error, ENOENT);
}

// Here the hook itself returns the failure, where the table's commit case injects a fault. The
// written byte must be undone, and the hook's step, error and name must come through.
TEST_F(DiskTest, AFailingCommitHookFailsTheCommitWithItsCause) {
  regular(root_);
  vpc::Disk disk(root_.string(), [](const std::string& name) -> vpc::Result<void> {
    return vpc::Failure{.step = vpc::Step::commit, .error = EIO, .name = name};
  });
  const vpc::Result<FILE*> f = disk.open("ZEL.COM", "rb+");
  ASSERT_TRUE(f);
  EXPECT_FALSE(disk.write_at(*f, 0, bytes("x")));
  std::fclose(*f);
  // This open succeeds, yet the commit failure must still be the last one kept afterwards.
  EXPECT_EQ(contents(disk, "zel.com"), "0123456789") << "the old byte is put back";
  const auto failure = disk.last_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, vpc::Step::commit);
  EXPECT_EQ(failure->error, EIO);
  EXPECT_EQ(failure->name, "zel.com");
}

} // namespace
