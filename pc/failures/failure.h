// The one way the machine's work with the host's files fails: a Result holds a value or the
// Failure that took its place, the step that failed with the system's error and whatever else the
// line a person reads will need. A failure is carried as it is from the host call up to where
// that line is made (failures/cause.h); only the program's own calls (pc.h) answer as DOS does,
// with a null stream, -1 or false, at the seam.
#pragma once

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vpc {

// The step that failed. identify: asking what an open file is (its type, size, identity);
// unblock: setting a file opened without waiting to wait on its reads and writes; check: the
// machine's own look at a file found it unfit (an update's file no longer the one opened or too
// short for it, a settings file too large, an output that is a kept file); lock: another open
// held the bytes to replace for longer than an update waits; decode, encode: a file's bytes as a
// library reads or writes them (a compressed font, a font face, a PNG).
enum class Step : uint8_t {
  lookup,
  open,
  identify,
  unblock,
  read,
  seek,
  write,
  truncate,
  commit,
  close,
  check,
  lock,
  decode,
  encode,
};

constexpr const char* step_name(Step step) {
  switch (step) {
  case Step::lookup: return "lookup";
  case Step::open: return "open";
  case Step::identify: return "identify";
  case Step::unblock: return "unblock";
  case Step::read: return "read";
  case Step::seek: return "seek";
  case Step::write: return "write";
  case Step::truncate: return "truncate";
  case Step::commit: return "commit";
  case Step::close: return "close";
  case Step::check: return "check";
  case Step::lock: return "lock";
  case Step::decode: return "decode";
  case Step::encode: return "encode";
  }
  return "?";
}

// What stands at a name or behind a descriptor, where a file was wanted; none where nothing is
// known about it.
enum class FileKind : uint8_t {
  none,
  regular,
  folder,
  fifo,
  character_device,
  block_device,
  socket,
  symbolic_link,
  other,
};

// What a failed update in place left behind: none when nothing had been written; left when the
// bytes on disk were no longer the ones it wrote, so they were not put back over another's.
enum class Rollback { none, restored, failed, left };

// The machine's own refusals that <cerrno> names only on some platforms, as the platform names
// them (each back end defines them; ENOTUNIQ and ESTALE on a POSIX host): several names equal but
// for case, where DOS would find one; a name that now names another file than the one opened.
extern const int kNotUnique;
extern const int kOtherFile;

struct Failure {
  Step step;
  // An errno value (<cerrno>'s names): the failed call's, or one naming the machine's own refusal
  // (EISDIR or EINVAL for what is not a file, EFBIG for a settings file too large). A platform
  // whose calls report errors otherwise gives the errno value of the same cause, so that every
  // platform's line says it in the same words. 0 where none names it, and WORDS say why.
  int error = 0;
  std::string name{};                   // the file, as the step named it
  std::vector<std::string> spellings{}; // kNotUnique: the names equal to NAME but for case, sorted
  FileKind file_type = FileKind::none;  // what stands where a file was wanted and is none
  std::optional<uintmax_t> size{};      // the file's size, where it is part of why
  std::string words{};                  // why, where no error says it: a library's reason, say
  // An update in place: the bytes it was for, and for a write or a commit that failed whether
  // the old bytes are back; for a check, whether the file was cut to SIZE while it ran, and then
  // whether what the update wrote past that came off again (restored) or nothing was written.
  struct Update {
    uintmax_t offset = 0, length = 0;
    bool cut = false;
    Rollback rollback = Rollback::none;
  } update{};

  // Out of line, as is a Result's copy of it (hold), so that each of the many steps that can fail
  // pays a call for its failure, not the code. A declared destructor leaves it no move: it is
  // copied instead, which only a failure pays for.
  ~Failure();
};

// STEP on NAME failed with the error errno holds now.
Failure errno_failure(Step step, const std::string& name = {});

// STEP found NAME to be no regular file but TYPE: a folder (EISDIR), or anything else (EINVAL).
Failure not_a_file(Step step, const std::string& name, FileKind type);

// A Result's failure, on the heap: a Result that worked is its value and a null pointer.
struct FailureDelete {
  void operator()(Failure* failure) const noexcept;
};
using HeldFailure = std::unique_ptr<Failure, FailureDelete>;
HeldFailure hold(const Failure& failure);

// The value of a step that worked, or the failure in its place.
template <typename T> class [[nodiscard]] Result {
public:
  Result(T value) : value_(std::move(value)) {}
  Result(const Failure& failure) : failure_(hold(failure)) {}

  explicit operator bool() const { return !failure_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const Failure& failure() const { return *failure_; }

private:
  std::optional<T> value_;
  HeldFailure failure_;
};

// A step with no value: done, or the failure.
template <> class [[nodiscard]] Result<void> {
public:
  Result() = default;
  Result(const Failure& failure) : failure_(hold(failure)) {}

  explicit operator bool() const { return !failure_; }
  const Failure& failure() const { return *failure_; }

private:
  HeldFailure failure_;
};

} // namespace vpc
