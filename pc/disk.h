// The DOS disk: a folder of the host given at power-on. Names are found in it without regard to
// case, as DOS does, and never through the host's current folder. Every failure keeps its cause,
// the step that failed and the error, for the machine to tell.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vpc {

enum class DiskStep { lookup, open, read, seek, write, commit, close };
const char* disk_step_name(DiskStep step);

struct DiskFailure {
  DiskStep step;
  int error; // an errno value
  std::string name;
  std::vector<std::string> spellings{}; // ENOTUNIQ: the names equal to NAME but for case, sorted
};

// Extra work of a commit after the bytes reached the host's disk (a page writes them back to the
// user's own file). Returns 0, or an errno value when it fails.
using CommitHook = std::function<int(const std::string& name)>;

class Disk {
public:
  // ROOT is opened now; when it cannot be, every open fails at lookup with its cause.
  explicit Disk(const std::string& root, CommitHook hook = {});
  ~Disk();
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  // NAME in the root: the exact name, else the one entry equal to it but for case. MODE as for
  // fopen. Null, with errno set and the failure kept, when it cannot be opened. The stream reads,
  // writes, seeks and closes through the disk, which keeps the cause of any failure.
  FILE* open(const char* name, const char* mode);
  // Flushes FP and makes the host write it to disk, then runs the hook.
  bool commit(FILE* fp);

  // The most recent failure, if any.
  std::optional<DiskFailure> last_failure() const;

  // The file most recently opened, by the name it was found under, and its size now.
  struct Opened {
    std::string name;
    std::optional<uintmax_t> size; // none when it cannot be told
  };
  std::optional<Opened> last_opened() const;

  struct Log; // the failures, shared with the streams, which may outlive the disk
private:
  // The root's entries whose names equal NAME but for case, in directory order. False, with
  // errno set, when the root cannot be listed.
  bool names_like(const char* name, std::vector<std::string>& out) const;

  int root_ = -1;
  int root_error_ = 0;
  CommitHook hook_;
  std::shared_ptr<Log> log_;
  std::optional<std::string> last_opened_;
};

} // namespace vpc
