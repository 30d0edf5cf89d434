// The DOS disk: a folder of the host given at power-on. Names are found in it without regard to
// case, as DOS does, and never through the host's current folder. Every failure keeps its cause,
// the step that failed and the error, for the machine to tell.
#pragma once

#include "failures/failure.h"
#include "files/file_identity.h"
#include "files/unique_fd.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vpc {

// A fault a test injects at one of the disk's calls to the host (open, identify for fstat,
// unblock for fcntl, read, write, commit for fsync, close): the call fails with ERROR, or, when
// ERROR is 0, moves at most COUNT bytes.
struct DiskFault {
  int error = 0;
  size_t count = 0;
};
using FaultHook = std::function<std::optional<DiskFault>(Step step)>;

// Extra work of a commit after the bytes reached the host's disk (a page writes them back to the
// user's own file).
using CommitHook = std::function<Result<void>(const std::string& name)>;

// A folder of the host, open: what is in it is found through it, however its path changes after
// and however long the path would be made absolute.
using Folder = std::shared_ptr<const UniqueFd>;
// PATH opened as the kernel resolves it, now, and never again by its name.
Result<Folder> open_folder(const std::string& path);

class Disk {
public:
  // ROOT is opened now; when it cannot be, every open fails at lookup with its cause.
  explicit Disk(const std::string& root, CommitHook hook = {});
  explicit Disk(Result<Folder> root, CommitHook hook = {});
  ~Disk();
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  // NAME in the root: the exact name, else the one entry equal to it but for case. MODE as for
  // fopen. The failure, kept and its error left in errno, when it cannot be opened. The stream
  // reads, writes, seeks and closes through the disk, which keeps the cause of any failure.
  Result<FILE*> open(const char* name, const char* mode);

  // Reads up to OUT's size bytes at OFFSET of FP's file, by position, past any stdio buffer.
  // Returns the count read (short only at the end of the file), or the failure, kept.
  Result<size_t> read_at(FILE* fp, uintmax_t offset, std::span<uint8_t> out);
  // Replaces BYTES.size() bytes at OFFSET of FP's file in place and commits them: the host
  // writes them to disk, then the hook has its say. Nothing is written unless the file's name
  // still names the file opened and it already holds every byte to replace; after a failed or
  // short write or commit the old bytes are put back, so the file holds the old bytes or the new
  // ones. The failure, kept, when the new ones are not on disk.
  Result<void> write_at(FILE* fp, uintmax_t offset, std::span<const uint8_t> bytes);

  // The entry NAME is found under in the root (the exact name, else the one equal but for
  // case); none when there is none.
  std::optional<std::string> find(const char* name) const;
  // The file NAME is found as, links followed; none when there is none.
  std::optional<FileIdentity> identity_of(const char* name) const;
  // The root's descriptor, or -1 when it could not be opened.
  int folder() const { return root_ ? root_->get() : -1; }

  // Makes every later call to the host pass through HOOK first (tests); empty: none.
  void inject(FaultHook hook);

  // The most recent failure, if any.
  std::optional<Failure> last_failure() const;

  // The file most recently opened, by the name it was found under, and its size now.
  struct Opened {
    std::string name;
    std::optional<uintmax_t> size; // none when it cannot be told
  };
  std::optional<Opened> last_opened() const;

  struct Log; // the failures, shared with the streams, which may outlive the disk
private:
  // The root's entries whose names equal NAME but for case, in directory order.
  Result<std::vector<std::string>> names_like(const char* name) const;

  Folder root_;
  std::optional<Failure> root_failure_; // why the root could not be opened
  CommitHook hook_;
  std::shared_ptr<Log> log_;
  std::optional<std::string> last_opened_;
};

} // namespace vpc
