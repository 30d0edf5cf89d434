// Private to the disk: the failures it keeps, shared with its streams, which may outlive it, and
// its calls to the host, each passed through the fault hook a test may have set.
#pragma once

#include "devices/disk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
  int openat(int root, const char* name, int flags) {
    if (const auto f = fault(Step::open); f && f->error) return refuse(f->error);
    return ::openat(root, name, flags, 0666);
  }
  int fstat(int fd, struct stat& st) {
    if (const auto f = fault(Step::identify); f && f->error) return refuse(f->error);
    return ::fstat(fd, &st);
  }
  // Makes the descriptor, opened without waiting, wait on its reads and writes.
  int unblock(int fd) {
    if (const auto f = fault(Step::unblock); f && f->error) return refuse(f->error);
    const int flags = ::fcntl(fd, F_GETFL);
    return flags < 0 ? flags : ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  ssize_t read(int fd, void* buffer, size_t size) {
    if (const auto f = fault(Step::read)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return ::read(fd, buffer, size);
  }
  ssize_t pread(int fd, void* buffer, size_t size, off_t at) {
    if (const auto f = fault(Step::read)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return ::pread(fd, buffer, size, at);
  }
  ssize_t write(int fd, const void* buffer, size_t size) {
    if (const auto f = fault(Step::write)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return ::write(fd, buffer, size);
  }
  ssize_t pwrite(int fd, const void* buffer, size_t size, off_t at) {
    if (const auto f = fault(Step::write)) {
      if (f->error) return refuse(f->error);
      size = std::min(size, f->count);
    }
    return ::pwrite(fd, buffer, size, at);
  }
  int fsync(int fd) {
    if (const auto f = fault(Step::commit); f && f->error) return refuse(f->error);
    return ::fsync(fd);
  }
  // A failed close has closed the descriptor all the same (Linux), so it is never retried.
  int close(int fd) {
    const auto f = fault(Step::close);
    const int rc = ::close(fd);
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
