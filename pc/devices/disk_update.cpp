// Reads and updates in place by position on a stream's descriptor, past stdio's buffer: no seek
// to fail, no buffered bytes for a later flush or close to write behind the caller's back.
#include "devices/disk.h"
#include "devices/disk_log.h"
#include "platform.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>
#include <vector>

namespace vpc {
namespace {

// Another save of the same bytes is waited for this long, then this one fails: long enough for
// any commit a disk finishes, short enough that a person is not left wondering.
constexpr std::chrono::milliseconds kLockWait{2000};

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

// The file's size now; none when it cannot be told.
std::optional<uintmax_t> size_of(int fd) {
  FileIdentity id;
  if (!platform::identify(fd, id)) return std::nullopt;
  return id.size;
}

// Whether the file still holds EXPECTED at AT: only then are the bytes there this update's own.
bool holds(Disk::Log& log, int fd, std::span<const uint8_t> expected, off_t at) {
  std::vector<uint8_t> now(expected.size());
  return read_all(log, fd, now, at) == long(now.size()) &&
         std::equal(now.begin(), now.end(), expected.begin());
}

// Puts OLD back at AT over NEW and commits it. Left alone when the bytes there are no longer NEW:
// another program wrote them, and they are not this update's to take back.
Rollback put_back(Disk::Log& log, int fd, std::span<const uint8_t> old,
                  std::span<const uint8_t> fresh, off_t at) {
  if (!holds(log, fd, fresh, at)) return Rollback::left;
  size_t done;
  return write_all(log, fd, old, at, done) == 0 && sync(log, fd) == 0 ? Rollback::restored
                                                                      : Rollback::failed;
}

// Where a file cut under a write at AT ended before the write took it back out to AT and beyond:
// the write filled what lay between with zero bytes, so it ended where the zero bytes before AT
// begin. Zero bytes it held there itself are taken for the write's as well: the file may come out
// shorter than it was cut, never longer.
uintmax_t cut_before_write(Disk::Log& log, int fd, uintmax_t at) {
  std::vector<uint8_t> block(4096);
  while (at > 0) {
    const uintmax_t start = at > block.size() ? at - block.size() : 0;
    const std::span<uint8_t> part(block.data(), size_t(at - start));
    if (read_all(log, fd, part, off_t(start)) != long(part.size())) return at;
    const auto last = std::find_if(part.rbegin(), part.rend(), [](uint8_t b) { return b != 0; });
    if (last != part.rend()) return start + uintmax_t(part.rend() - last);
    at = start;
  }
  return 0;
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
  const uintmax_t end = offset + bytes.size();
  auto failed = [&](DiskStep step, int error) -> DiskFailure& {
    DiskFailure& f = log_->fail(step, error, s->name);
    f.offset = offset;
    f.length = bytes.size();
    return f;
  };
  // The file was cut to SIZE while this update ran.
  auto cut = [&](uintmax_t size) -> DiskFailure& {
    DiskFailure& f = failed(DiskStep::check, ERANGE);
    f.size = size;
    f.cut = true;
    return f;
  };
  // One update of these bytes at a time, from the check to the last byte put back: another
  // program's update (another typovarn's) is waited for, and is not undone by this one's failure.
  if (const int error = platform::lock_bytes(s->fd, offset, bytes.size(), kLockWait)) {
    failed(DiskStep::lock, error);
    return false;
  }
  struct Unlock {
    int fd;
    uintmax_t offset, length;
    ~Unlock() { platform::unlock_bytes(fd, offset, length); }
  } unlock{s->fd, offset, bytes.size()};

  // Still the file that was read, under its name, and still holding every byte to replace.
  // ENOENT: the name is gone; ESTALE: it names another file; ERANGE: the file is too short.
  FileIdentity opened, named;
  if (!platform::identify(s->fd, opened) ||
      !platform::identify_at(folder(), s->name.c_str(), named)) {
    failed(DiskStep::check, errno);
    return false;
  }
  if (!(opened == named)) {
    failed(DiskStep::check, ESTALE).size = named.size;
    return false;
  }
  if (opened.size < end) {
    failed(DiskStep::check, ERANGE).size = opened.size;
    return false;
  }
  std::vector<uint8_t> old(bytes.size());
  const long got = read_all(*log_, s->fd, old, off_t(offset));
  if (got != long(old.size())) {
    const int error = got < 0 ? errno : EIO;
    if (const auto size = size_of(s->fd); size && *size < end)
      cut(*size);
    else
      failed(DiskStep::read, error);
    return false;
  }
  // A write past the end would make the file longer again, with zero bytes where it was cut.
  const std::optional<uintmax_t> before = size_of(s->fd);
  if (before && *before < end) {
    cut(*before);
    return false;
  }

  size_t done = 0;
  if (const int error = write_all(*log_, s->fd, bytes, off_t(offset), done)) {
    const Rollback rollback = done == 0 ? Rollback::none
                                        : put_back(*log_, s->fd, std::span(old).first(done),
                                                   bytes.first(done), off_t(offset));
    failed(DiskStep::write, error).rollback = rollback;
    return false;
  }
  // Cut while the bytes went out: what the write put past the new end comes off again.
  if (const auto after = size_of(s->fd); before && after && *after < *before && *after <= end) {
    const uintmax_t size = *after == end ? cut_before_write(*log_, s->fd, offset) : *after;
    const bool back =
        size == *after || (::ftruncate(s->fd, off_t(size)) == 0 && sync(*log_, s->fd) == 0);
    cut(size).rollback = back ? Rollback::restored : Rollback::failed;
    return false;
  }
  int error = sync(*log_, s->fd);
  if (!error && hook_) error = hook_(s->name);
  if (error) {
    failed(DiskStep::commit, error).rollback = put_back(*log_, s->fd, old, bytes, off_t(offset));
    return false;
  }
  return true;
}

} // namespace vpc
