// Reads and updates in place by position on a stream's descriptor, past stdio's buffer: no seek
// to fail, no buffered bytes for a later flush or close to write behind the caller's back.
#include "disk.h"
#include "disk_log.h"
#include "platform.h"

#include <vector>

namespace vpc {
namespace {

// Reads OUT whole at AT; the count read (short only at the end of the file), or -1.
long read_all(Disk::Log& log, int fd, std::span<uint8_t> out, off_t at) {
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = log.pread(fd, out.data() + done, out.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return long(done);
}

// Writes BYTES whole at AT. Returns 0, or the errno value of the failure; DONE is what reached
// the file either way.
int write_all(Disk::Log& log, int fd, std::span<const uint8_t> bytes, off_t at, size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = log.pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += size_t(n);
  }
  return 0;
}

int sync(Disk::Log& log, int fd) {
  while (log.fsync(fd) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

// Puts OLD back at AT and commits it: whether the file holds the old bytes again.
bool restore(Disk::Log& log, int fd, std::span<const uint8_t> old, off_t at) {
  size_t done;
  return write_all(log, fd, old, at, done) == 0 && sync(log, fd) == 0;
}

} // namespace

long Disk::read_at(FILE* fp, uintmax_t offset, std::span<uint8_t> out) {
  const DiskStream* s = disk_stream(fp);
  if (!s || s->log != log_) {
    log_->fail(DiskStep::read, EBADF, "");
    return -1;
  }
  const long n = read_all(*log_, s->fd, out, off_t(offset));
  if (n < 0) log_->fail(DiskStep::read, errno, s->name);
  return n;
}

bool Disk::write_at(FILE* fp, uintmax_t offset, std::span<const uint8_t> bytes) {
  const DiskStream* s = disk_stream(fp);
  if (!s || s->log != log_) {
    log_->fail(DiskStep::write, EBADF, "");
    return false;
  }
  auto failed = [&](DiskStep step, int error) -> DiskFailure& {
    DiskFailure& f = log_->fail(step, error, s->name);
    f.offset = offset;
    f.length = bytes.size();
    return f;
  };
  // Still the file that was read, under its name, and still holding every byte to replace.
  // ENOENT: the name is gone; ESTALE: it names another file; ERANGE: the file is too short.
  FileIdentity opened, named;
  if (!platform::identify(s->fd, opened) || !platform::identify_at(root_, s->name.c_str(), named)) {
    failed(DiskStep::check, errno);
    return false;
  }
  if (!(opened == named)) {
    failed(DiskStep::check, ESTALE).size = named.size;
    return false;
  }
  if (opened.size < offset + bytes.size()) {
    failed(DiskStep::check, ERANGE).size = opened.size;
    return false;
  }
  std::vector<uint8_t> old(bytes.size());
  const long got = read_all(*log_, s->fd, old, off_t(offset));
  if (got != long(old.size())) {
    failed(DiskStep::read, got < 0 ? errno : EIO);
    return false;
  }

  size_t done = 0;
  if (const int error = write_all(*log_, s->fd, bytes, off_t(offset), done)) {
    const Rollback rollback = done == 0 ? Rollback::none
                              : restore(*log_, s->fd, std::span(old).first(done), off_t(offset))
                                  ? Rollback::restored
                                  : Rollback::failed;
    failed(DiskStep::write, error).rollback = rollback;
    return false;
  }
  int error = sync(*log_, s->fd);
  if (!error && hook_) error = hook_(s->name);
  if (error) {
    const bool back = restore(*log_, s->fd, old, off_t(offset));
    failed(DiskStep::commit, error).rollback = back ? Rollback::restored : Rollback::failed;
    return false;
  }
  return true;
}

} // namespace vpc
