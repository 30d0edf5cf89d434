// The whole program in-process against a disk that fails: a fault injected at each of its calls
// to the host (open, read, write, fsync, close), and the file changed underneath between start and
// save. What is on disk afterwards is the old record or the new one, never a mix, and the status
// and the line on standard error say which.
#include "launcher/diagnosis.h"
#include "pc/machine/machine.h"
#include "pc/messages/error_line.h"
#include "pc/settings/keyscript.h"
#include "program/app/run.h"
#include "support/case_name.h"
#include "support/program_fixture.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

using vpc::DiskFault;
using vpc::Step;

// Faults for the next calls of a step, in order; a fault with FOREVER stays once reached.
struct Planned {
  Step step;
  DiskFault fault;
  bool forever = false;
};

class SaveFaultsTest : public ProgramTest {
protected:
  // The lines named as the launcher names them.
  void SetUp() override {
    ProgramTest::SetUp();
    vpc::name_lines("typovarn");
  }
  void TearDown() override {
    vpc::name_lines("");
    ProgramTest::TearDown();
  }
  // A machine whose power-off tells the cause of a failed run, as the launcher has it do.
  void power_on_telling_causes(const std::string& keys) {
    power_on(keys);
    m().hooks.diagnose = launcher::diagnose;
  }
  // Runs MAIN to its end with KEYS and PLAN; returns the status, and the standard error in ERR.
  int run(const std::string& keys, std::vector<Planned> plan = {}) {
    std::map<Step, std::deque<Planned>> queue;
    for (const Planned& p : plan)
      queue[p.step].push_back(p);
    return run_hooked(keys, [queue](Step step) mutable -> std::optional<DiskFault> {
      auto& q = queue[step];
      if (q.empty()) return std::nullopt;
      const Planned p = q.front();
      if (!p.forever) q.pop_front();
      return p.fault;
    });
  }
  // The same with HOOK seeing every call of the disk's.
  int run_hooked(const std::string& keys, vpc::FaultHook hook) {
    power_on_telling_causes(keys);
    m().disk.inject(std::move(hook));
    ::testing::internal::CaptureStderr();
    const int status = until_power_off([] { MAIN(); });
    err = ::testing::internal::GetCapturedStderr();
    if (FP) std::fclose(FP);
    FP = nullptr;
    return status;
  }
  std::string zel() const { return (dir_ / "ZEL.COM").string(); }
  std::vector<uint8_t> with_record(std::vector<uint8_t> bytes, std::vector<uint8_t> record) {
    std::copy(record.begin(), record.end(), bytes.begin() + 32);
    return bytes;
  }
  std::string err;
};

// 宋 -> 仿宋简 (font 1), then F2.
const char* kSave = "Enter Down Enter F2";
const std::vector<uint8_t> kOld = {0, 1, 3, 2}, kNew = {1, 1, 3, 2};

struct FaultCase {
  const char* label;
  std::vector<Planned> plan;
  vpc::ExitStatus status;
  bool saved;       // the new record is on disk, else the old one
  std::string line; // the end of the line on standard error; empty: no line
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class SaveFaultTable : public SaveFaultsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveFaultTable, LeavesTheOldRecordOrTheNewAndSaysWhich) {
  const FaultCase& c = GetParam();
  const auto before = write_zel(kOld);
  const int status = run(kSave, c.plan);
  EXPECT_EQ(status, int(c.status)) << err;
  EXPECT_EQ(read_zel(), c.saved ? with_record(before, kNew) : before);
  if (c.line.empty()) {
    EXPECT_EQ(err, "");
  } else {
    EXPECT_EQ(err.rfind("typovarn: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.line + "\n"), std::string::npos) << err;
  }
}

const std::string kNotSaved = "the choice was not saved in ";
const std::string kBack = "; bytes 32 to 35 hold the old record again";

Planned once(Step step, int error) { return {step, {error, 0}}; }
Planned always(Step step, int error) { return {step, {error, 0}, true}; }
Planned short_by(Step step, size_t count) { return {step, {0, count}}; }

const FaultCase kFaultCases[] = {
    // At start-up: the file is not opened or not read, and nothing is written.
    {"open_EIO",
     {once(Step::open, EIO)},
     vpc::ExitStatus::failed,
     false,
     "cannot be opened for reading and writing: Input/output error"},
    {"open_EINTR_is_retried", {once(Step::open, EINTR)}, vpc::ExitStatus::done, true, ""},
    // Opened, but what the descriptor is cannot be told, or it cannot be made to wait on reads.
    {"fstat_EIO",
     {once(Step::identify, EIO)},
     vpc::ExitStatus::failed,
     false,
     "cannot be opened for reading and writing: Input/output error"},
    {"fcntl_EBADF",
     {once(Step::unblock, EBADF)},
     vpc::ExitStatus::failed,
     false,
     "cannot be opened for reading and writing: Bad file descriptor"},
    {"read_EIO",
     {always(Step::read, EIO)},
     vpc::ExitStatus::failed,
     false,
     "cannot be read: reading it failed: Input/output error"},
    {"read_EINTR_is_retried", {once(Step::read, EINTR)}, vpc::ExitStatus::done, true, ""},
    {"read_short_is_read_on",
     {short_by(Step::read, 1), short_by(Step::read, 2)},
     vpc::ExitStatus::done,
     true,
     ""},
    // The save: nothing written, or written and put back.
    {"write_EIO",
     {always(Step::write, EIO)},
     vpc::ExitStatus::failed,
     false,
     "writing the record failed: Input/output error; nothing was written"},
    {"write_ENOSPC",
     {always(Step::write, ENOSPC)},
     vpc::ExitStatus::failed,
     false,
     "writing the record failed: No space left on device; nothing was written"},
    {"write_EFBIG",
     {always(Step::write, EFBIG)},
     vpc::ExitStatus::failed,
     false,
     "writing the record failed: File too large; nothing was written"},
    {"write_EINTR_is_retried", {once(Step::write, EINTR)}, vpc::ExitStatus::done, true, ""},
    {"write_short_is_written_on", {short_by(Step::write, 2)}, vpc::ExitStatus::done, true, ""},
    {"write_short_then_ENOSPC_is_put_back",
     {short_by(Step::write, 2), once(Step::write, ENOSPC)},
     vpc::ExitStatus::failed,
     false,
     "writing the record failed: No space left on device" + kBack},
    {"write_short_then_EFBIG_is_put_back",
     {short_by(Step::write, 3), once(Step::write, EFBIG)},
     vpc::ExitStatus::failed,
     false,
     "writing the record failed: File too large" + kBack},
    {"fsync_EIO_is_put_back",
     {once(Step::commit, EIO)},
     vpc::ExitStatus::failed,
     false,
     "committing it to the disk failed: Input/output error" + kBack},
    {"fsync_ENOSPC_is_put_back",
     {once(Step::commit, ENOSPC)},
     vpc::ExitStatus::failed,
     false,
     "committing it to the disk failed: No space left on device" + kBack},
    {"fsync_EINTR_is_retried", {once(Step::commit, EINTR)}, vpc::ExitStatus::done, true, ""},
    // After the commit the record is on disk: a failing close loses nothing.
    {"close_EIO", {always(Step::close, EIO)}, vpc::ExitStatus::done, true, ""},
    {"close_EINTR", {always(Step::close, EINTR)}, vpc::ExitStatus::done, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Steps, SaveFaultTable, ::testing::ValuesIn(kFaultCases),
                         support::case_name);

TEST_F(SaveFaultsTest, AWriteThatCannotBePutBackSaysTheRecordMayBeMixed) {
  const std::vector<uint8_t> old = {0x14, 0x15, 0x16, 0x17};
  write_zel(old);
  ASSERT_EQ(run(kSave), int(vpc::ExitStatus::done)) << err;
  const auto saved = read_zel();
  const std::vector<uint8_t> fresh(saved.begin() + 32, saved.begin() + 36);
  ASSERT_NE(fresh[0], old[0]) << "the first two bytes must change for the mix to show";
  const auto before = write_zel(old);
  // Two bytes reach the file, then the disk takes nothing more, not even the old bytes.
  EXPECT_EQ(run(kSave, {short_by(Step::write, 2), always(Step::write, EIO)}),
            int(vpc::ExitStatus::failed));
  auto mixed = before;
  mixed[32] = fresh[0];
  mixed[33] = fresh[1];
  EXPECT_EQ(read_zel(), mixed) << "what is on disk is what is said";
  EXPECT_NE(err.find("putting the old record back failed too, so bytes 32 to 35 may hold a mix"),
            std::string::npos)
      << err;
}

// Between start and save, at the key before F2.
struct Underneath {
  const char* label;
  void (*change)(const std::filesystem::path& dir);
  std::string line;
};

void PrintTo(const Underneath& c, std::ostream* os) { *os << c.label; }

class ChangedUnderneath : public SaveFaultsTest,
                          public ::testing::WithParamInterface<Underneath> {};

TEST_P(ChangedUnderneath, NothingIsWrittenAndTheSaveFails) {
  const Underneath& c = GetParam();
  write_zel(kOld);
  power_on_telling_causes("Enter Down Enter");
  bool changed = false;
  std::vector<uint8_t> after_change;
  at_next_wait(
      [&] {
        changed = true;
        c.change(dir_);
        after_change = read_zel();
      },
      "F2");
  ::testing::internal::CaptureStderr();
  const int status = until_power_off([] { MAIN(); });
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(changed);
  EXPECT_EQ(status, int(vpc::ExitStatus::failed)) << err;
  EXPECT_EQ(read_zel(), after_change) << "the file that has the name now is left alone";
  EXPECT_EQ(err, "typovarn: " + kNotSaved + zel() + ": " + c.line + "\n");
}

const Underneath kUnderneath[] = {
    {"truncated",
     [](const std::filesystem::path& dir) { std::filesystem::resize_file(dir / "ZEL.COM", 10); },
     "it was cut to 10 bytes while the program ran, too short for the record; nothing was written"},
    {"truncated_to_35",
     [](const std::filesystem::path& dir) { std::filesystem::resize_file(dir / "ZEL.COM", 35); },
     "it was cut to 35 bytes while the program ran, too short for the record; nothing was written"},
    {"renamed_over",
     [](const std::filesystem::path& dir) {
       std::ofstream(dir / "other", std::ios::binary) << std::string(64, 'n');
       std::filesystem::rename(dir / "other", dir / "ZEL.COM");
     },
     "another file took its name while the program ran; nothing was written to either"},
    {"removed", [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "ZEL.COM"); },
     "it was removed or renamed while the program ran; nothing was written"},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangedUnderneath, ::testing::ValuesIn(kUnderneath),
                         support::case_name);

// During the save itself, held at one of its calls: the file cut, another save, another writer.
class DuringTheSave : public SaveFaultsTest {
protected:
  // Runs the saving key script with HOOK seeing every call of the disk's (the Nth of its step).
  int run_with(std::function<std::optional<DiskFault>(Step, int)> hook) {
    return run_hooked(kSave, [hook, calls = std::map<Step, int>()](Step step) mutable {
      return hook(step, ++calls[step]);
    });
  }
  void cut(size_t size) { std::filesystem::resize_file(dir_ / "ZEL.COM", size); }
  // Another program's save of NEW on a disk of its own, as a second typovarn makes it.
  bool other_save(const std::vector<uint8_t>& record) {
    vpc::Disk other(dir_.string());
    const vpc::Result<FILE*> f = other.open("ZEL.COM", "rb+");
    EXPECT_TRUE(f);
    if (!f) return false;
    const bool saved = bool(other.write_at(*f, 32, record));
    other_failure = other.last_failure();
    std::fclose(*f);
    return saved;
  }
  std::optional<vpc::Failure> other_failure;
};

// The file cut to 10 bytes at the Nth call of a step of the save.
struct CutCase {
  const char* label;
  Step step;
  int call;
  std::string line;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

class CutDuringTheSave : public DuringTheSave, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutDuringTheSave, IsNeverGrownAndTheSaveFails) {
  const CutCase& c = GetParam();
  const auto before = write_zel(kOld);
  const int status = run_with([&](Step step, int n) -> std::optional<DiskFault> {
    if (step == c.step && n == c.call) cut(10);
    return std::nullopt;
  });
  EXPECT_EQ(status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(read_zel(), std::vector<uint8_t>(before.begin(), before.begin() + 10));
  EXPECT_EQ(err, "typovarn: " + kNotSaved + zel() + ": it was cut to 10 bytes while it was being " +
                     c.line + "\n");
}

const CutCase kCuts[] = {
    // Start-up's read is the first; the save's own read of the old bytes the second.
    {"before_the_record_goes_out", Step::read, 2, "saved; nothing was written"},
    // Just before the record reaches the disk, which would fill the file out to it.
    {"as_the_record_goes_out", Step::write, 1, "saved, and is left that long"},
};

INSTANTIATE_TEST_SUITE_P(Steps, CutDuringTheSave, ::testing::ValuesIn(kCuts), support::case_name);

TEST_F(DuringTheSave, AnotherSaveWaitsForThisOneAndNeverUndoesOrIsUndone) {
  const auto before = write_zel(kOld);
  const std::vector<uint8_t> theirs = {0x14, 0x14, 0x14, 0x14};
  std::vector<bool> others;
  // The commit fails; while it is held, and while the old record is put back, another save tries.
  const int status = run_with([&](Step step, int n) -> std::optional<DiskFault> {
    if (step == Step::commit && n == 1) {
      others.push_back(other_save(theirs));
      return DiskFault{EIO, 0};
    }
    if (step == Step::write && n == 2) others.push_back(other_save(theirs));
    return std::nullopt;
  });
  EXPECT_EQ(status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(others, (std::vector<bool>{false, false})) << "another save went through meanwhile";
  ASSERT_TRUE(other_failure);
  EXPECT_EQ(other_failure->step, Step::lock);
  EXPECT_EQ(other_failure->error, EAGAIN);
  EXPECT_EQ(read_zel(), before);
  EXPECT_NE(err.find("committing it to the disk failed: Input/output error" + kBack),
            std::string::npos)
      << err;
  // Done, the file is free for the next.
  EXPECT_TRUE(other_save(theirs));
  EXPECT_EQ(read_zel(), with_record(before, theirs));
}

TEST_F(DuringTheSave, BytesAnotherProgramWroteMeanwhileAreNotPutBackOver) {
  const auto before = write_zel(kOld);
  const std::vector<uint8_t> theirs = {0x14, 0x14, 0x14, 0x14};
  const int status = run_with([&](Step step, int n) -> std::optional<DiskFault> {
    if (step != Step::commit || n != 1) return std::nullopt;
    // A program that takes no lock writes its own bytes, then the commit fails.
    const int fd = ::open(zel().c_str(), O_WRONLY);
    EXPECT_EQ(pwrite(fd, theirs.data(), theirs.size(), 32), 4);
    ::close(fd);
    return DiskFault{EIO, 0};
  });
  EXPECT_EQ(status, int(vpc::ExitStatus::failed));
  EXPECT_EQ(read_zel(), with_record(before, theirs));
  EXPECT_NE(err.find("committing it to the disk failed: Input/output error; bytes 32 to 35 were "
                     "changed by another program meanwhile and are left as they are\n"),
            std::string::npos)
      << err;
}

} // namespace
