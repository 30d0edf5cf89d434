// Reads and updates in place by position on a stream's descriptor, past stdio's buffer: no seek
// to fail, no buffered bytes for a later flush or close to write behind the caller's back.
#include "devices/disk.h"
#include "devices/disk_log.h"
#include "platform.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace vpc {
namespace {

// Another save of the same bytes is waited for this long, then this one fails: long enough for
// any commit a disk finishes, short enough that a person is not left wondering.
constexpr std::chrono::milliseconds kLockWait{2000};

// Reads OUT whole at AT; the count read (short only at the end of the file).
Result<size_t> read_all(Disk::Log& log, int fd, std::span<uint8_t> out, uintmax_t at) {
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = log.read_at(fd, out.data() + done, out.size() - done, at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno_failure(Step::read);
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

// Whether a read at AT brought OUT whole.
bool read_whole(Disk::Log& log, int fd, std::span<uint8_t> out, uintmax_t at) {
  const Result<size_t> n = read_all(log, fd, out, at);
  return n && *n == out.size();
}

// Writes BYTES whole at AT; DONE is what reached the file, whether it failed or not.
Result<void> write_all(Disk::Log& log, int fd, std::span<const uint8_t> bytes, uintmax_t at,
                       size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = log.write_at(fd, bytes.data() + done, bytes.size() - done, at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno_failure(Step::write);
    if (n == 0) return Failure{.step = Step::write, .error = EIO};
    done += size_t(n);
  }
  return {};
}

// The host writes what the file holds to disk.
Result<void> sync(Disk::Log& log, int fd) {
  while (log.sync(fd) != 0)
    if (errno != EINTR) return errno_failure(Step::commit);
  return {};
}

// The file's size now; none when it cannot be told.
std::optional<uintmax_t> size_of(int fd) {
  const Result<FileIdentity> id = platform::identify(fd);
  if (!id) return std::nullopt;
  return id->size;
}

// Whether the file still holds EXPECTED at AT: only then are the bytes there this update's own.
bool holds(Disk::Log& log, int fd, std::span<const uint8_t> expected, uintmax_t at) {
  std::vector<uint8_t> now(expected.size());
  return read_whole(log, fd, now, at) && std::equal(now.begin(), now.end(), expected.begin());
}

// Puts OLD back at AT over NEW and commits it. Left alone when the bytes there are no longer NEW:
// another program wrote them, and they are not this update's to take back.
Rollback put_back(Disk::Log& log, int fd, std::span<const uint8_t> old,
                  std::span<const uint8_t> fresh, uintmax_t at) {
  if (!holds(log, fd, fresh, at)) return Rollback::left;
  size_t done;
  return write_all(log, fd, old, at, done) && sync(log, fd) ? Rollback::restored : Rollback::failed;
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
    if (!read_whole(log, fd, part, start)) return at;
    const auto last = std::find_if(part.rbegin(), part.rend(), [](uint8_t b) { return b != 0; });
    if (last != part.rend()) return start + uintmax_t(part.rend() - last);
    at = start;
  }
  return 0;
}

} // namespace

Result<size_t> Disk::read_at(FILE* fp, uintmax_t offset, std::span<uint8_t> out) {
  const DiskStream* s = disk_stream(fp);
  if (!s || s->log != log_) return log_->fail(Step::read, EBADF, "");
  Result<size_t> n = read_all(*log_, s->fd, out, offset);
  if (!n) return log_->fail(Step::read, n.failure().error, s->name);
  return n;
}

Result<void> Disk::write_at(FILE* fp, uintmax_t offset, std::span<const uint8_t> bytes) {
  const DiskStream* s = disk_stream(fp);
  if (!s || s->log != log_) return log_->fail(Step::write, EBADF, "");
  const uintmax_t end = offset + bytes.size();
  // FAILED, kept with the bytes this update was for.
  auto keep = [&](Failure failed) -> Failure& {
    failed.name = s->name;
    failed.update.offset = offset;
    failed.update.length = bytes.size();
    return log_->keep(std::move(failed));
  };
  auto failed = [&](Step step, int error) -> Failure& {
    return keep({.step = step, .error = error});
  };
  // The file was cut to SIZE while this update ran.
  auto cut = [&](uintmax_t size) -> Failure& {
    Failure& f = failed(Step::check, ERANGE);
    f.size = size;
    f.update.cut = true;
    return f;
  };
  // One update of these bytes at a time, from the check to the last byte put back: another
  // program's update (another typovarn's) is waited for, and is not undone by this one's failure.
  if (const Result<void> locked = platform::lock_bytes(s->fd, offset, bytes.size(), kLockWait);
      !locked)
    return keep(locked.failure());
  struct Unlock {
    int fd;
    uintmax_t offset, length;
    ~Unlock() { platform::unlock_bytes(fd, offset, length); }
  } unlock{s->fd, offset, bytes.size()};

  // Still the file that was read, under its name, and still holding every byte to replace.
  // ENOENT: the name is gone; kOtherFile: it names another file; ERANGE: the file is too short.
  const Result<FileIdentity> opened = platform::identify(s->fd);
  if (!opened) return failed(Step::check, opened.failure().error);
  const Result<FileIdentity> named = platform::identify_at(folder(), s->name.c_str());
  if (!named) return failed(Step::check, named.failure().error);
  if (!(*opened == *named)) {
    Failure& f = failed(Step::check, kOtherFile);
    f.size = named->size;
    return f;
  }
  if (opened->size < end) {
    Failure& f = failed(Step::check, ERANGE);
    f.size = opened->size;
    return f;
  }
  std::vector<uint8_t> old(bytes.size());
  if (const Result<size_t> got = read_all(*log_, s->fd, old, offset); !got || *got != old.size()) {
    const int error = got ? EIO : got.failure().error;
    if (const auto size = size_of(s->fd); size && *size < end) return cut(*size);
    return failed(Step::read, error);
  }
  // A write past the end would make the file longer again, with zero bytes where it was cut.
  const std::optional<uintmax_t> before = size_of(s->fd);
  if (before && *before < end) return cut(*before);

  size_t done = 0;
  if (const Result<void> written = write_all(*log_, s->fd, bytes, offset, done); !written) {
    const Rollback rollback =
        done == 0 ? Rollback::none
                  : put_back(*log_, s->fd, std::span(old).first(done), bytes.first(done), offset);
    Failure& f = keep(written.failure());
    f.update.rollback = rollback;
    return f;
  }
  // Cut while the bytes went out: what the write put past the new end comes off again.
  if (const auto after = size_of(s->fd); before && after && *after < *before && *after <= end) {
    const uintmax_t size = *after == end ? cut_before_write(*log_, s->fd, offset) : *after;
    const bool back =
        size == *after || (platform::truncate(s->fd, size) == 0 && sync(*log_, s->fd));
    Failure& f = cut(size);
    f.update.rollback = back ? Rollback::restored : Rollback::failed;
    return f;
  }
  Result<void> committed = sync(*log_, s->fd);
  if (committed && hook_) committed = hook_(s->name);
  if (!committed) {
    const Rollback rollback = put_back(*log_, s->fd, old, bytes, offset);
    Failure& f = keep(committed.failure());
    f.update.rollback = rollback;
    return f;
  }
  return {};
}

} // namespace vpc
