// Private to the disk: the failures it keeps, shared with its streams, which may outlive it, and
// its calls to the host, each passed through the fault hook a test may have set.
#pragma once

#include "devices/disk.h"
#include "platform.h"

#include <algorithm>
#include <cerrno>

namespace vpc {

struct Disk::Log {
  HeldFailure failure; // the last
  FaultHook faults;

  // Keeps FAILED and leaves its error in errno for stdio's caller.
  Failure& keep(const Failure& failed) {
    failure = hold(failed);
    errno = failure->error;
    return *failure;
  }
  Failure& fail(Step step, int error, const std::string& name) {
    return keep({.step = step, .error = error, .name = name});
  }

  // The host's calls. A fault makes the call fail with its error before it is made, or passes
  // it fewer bytes.
  Result<int> open_at(int root, const char* name, platform::OpenMode mode) {
    if (const auto f = fault(Step::open); f && f->error)
      return Failure{.step = Step::open, .error = f->error};
    return platform::open_at(root, name, mode);
  }
  Result<platform::FileStatus> status(int fd) {
    if (const auto f = fault(Step::identify); f && f->error)
      return Failure{.step = Step::identify, .error = f->error};
    return platform::status(fd);
  }
  // Makes the descriptor, opened without waiting, wait on its reads and writes.
  Result<void> unblock(int fd) {
    if (const auto f = fault(Step::unblock); f && f->error)
      return Failure{.step = Step::unblock, .error = f->error};
    return platform::unblock(fd);
  }
  ssize_t read(int fd, void* buffer, size_t size) {
    if (const auto f = fault(Step::read)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return platform::read(fd, buffer, size);
  }
  ssize_t read_at(int fd, void* buffer, size_t size, uintmax_t at) {
    if (const auto f = fault(Step::read)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return platform::read_at(fd, buffer, size, at);
  }
  ssize_t write(int fd, const void* buffer, size_t size) {
    if (const auto f = fault(Step::write)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return platform::write(fd, buffer, size);
  }
  ssize_t write_at(int fd, const void* buffer, size_t size, uintmax_t at) {
    if (const auto f = fault(Step::write)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return platform::write_at(fd, buffer, size, at);
  }
  int sync(int fd) {
    if (const auto f = fault(Step::commit); f && f->error) return refuse(f->error);
    return platform::sync(fd);
  }
  // A failed close has closed the descriptor all the same (Linux), so it is never retried.
  int close(int fd) {
    const auto f = fault(Step::close);
    const int rc = platform::close(fd);
    if (f && f->error) return refuse(f->error);
    return rc;
  }

private:
  std::optional<DiskFault> fault(Step step) { return faults ? faults(step) : std::nullopt; }
  static int refuse(int error) {
    errno = error;
    return -1;
  }
};

// An open stream of the disk: its descriptor and the name its file was found under.
struct DiskStream {
  int fd;
  std::string name;
  std::shared_ptr<Disk::Log> log;
  FILE* file = nullptr;
};

// FP's stream, or null when FP is not one of the disk's.
DiskStream* disk_stream(FILE* fp);

} // namespace vpc
