// The DOS disk over a directory descriptor: lookups and opens relative to the root, streams whose
// every read, write, seek and close goes through here so that a failure keeps its cause.
#include "devices/disk.h"

#include "devices/disk_log.h"
#include "machine/shielded.h"
#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

using Stream = DiskStream;

// The open streams by their FILE. Never destroyed: a stream the program leaves open is flushed by
// the C library at exit, after static destructors have run, and still needs its state then.
std::map<FILE*, std::unique_ptr<Stream>>& streams() {
  static auto* open = new std::map<FILE*, std::unique_ptr<Stream>>;
  return *open;
}

// The callbacks run under stdio: shielded, as keeping a failure allocates and a test's fault
// hook may throw.
ssize_t stream_read(void* cookie, char* buffer, size_t size) {
  return shielded(ssize_t(-1), [&] {
    auto* s = static_cast<Stream*>(cookie);
    ssize_t n;
    do
      n = s->log->read(s->fd, buffer, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) s->log->fail(Step::read, errno, s->name);
    return n;
  });
}

ssize_t stream_write(void* cookie, const char* buffer, size_t size) {
  return shielded(ssize_t(-1), [&] {
    auto* s = static_cast<Stream*>(cookie);
    size_t done = 0;
    while (done < size) {
      const ssize_t n = s->log->write(s->fd, buffer + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        s->log->fail(Step::write, n < 0 ? errno : EIO, s->name);
        return done > 0 ? ssize_t(done) : -1;
      }
      done += size_t(n);
    }
    return ssize_t(done);
  });
}

// The offset type differs between C libraries; let the cookie table say it.
template <typename Offset> int stream_seek(void* cookie, Offset* offset, int whence) {
  return shielded(-1, [&] {
    auto* s = static_cast<Stream*>(cookie);
    const off_t at = ::lseek(s->fd, off_t(*offset), whence);
    if (at < 0) {
      s->log->fail(Step::seek, errno, s->name);
      return -1;
    }
    *offset = Offset(at);
    return 0;
  });
}

int stream_close(void* cookie) {
  const auto it = streams().find(static_cast<Stream*>(cookie)->file);
  const std::unique_ptr<Stream> s = std::move(it->second);
  streams().erase(it);
  bool closed = false;
  const int rc = shielded(-1, [&] {
    const int closing = s->log->close(s->fd);
    closed = true;
    if (closing != 0 && errno != EINTR) {
      s->log->fail(Step::close, errno, s->name);
      return -1;
    }
    return 0;
  });
  // The C library frees the stream all the same: its descriptor goes with it.
  if (!closed) ::close(s->fd);
  return rc;
}

// open(2) flags for an fopen mode; false for a mode fopen refuses.
bool open_flags(const char* mode, int& flags) {
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
  case 'r': flags = update ? O_RDWR : O_RDONLY; break;
  case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
  case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
  default: return false;
  }
  if (std::strchr(mode, 'x')) flags |= O_EXCL;
  // A FIFO or a device is never opened for use, but the open that finds out must not wait.
  flags |= O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  return true;
}

// Refuses what is not a regular file: a folder as DOS does, anything else by its type.
std::optional<Failure> refusal_of(const struct stat& st, const std::string& name) {
  if (S_ISREG(st.st_mode)) return std::nullopt;
  return not_a_file(Step::open, name, unsigned(st.st_mode & S_IFMT));
}

} // namespace

DiskStream* disk_stream(FILE* fp) {
  const auto it = streams().find(fp);
  return it == streams().end() ? nullptr : it->second.get();
}

Result<Folder> open_folder(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno_failure(Step::open);
  return Folder(std::make_shared<const UniqueFd>(std::move(fd)));
}

Disk::Disk(const std::string& root, CommitHook hook) : Disk(open_folder(root), std::move(hook)) {}

Disk::Disk(Result<Folder> root, CommitHook hook)
    : root_(root ? *root : nullptr),
      root_failure_(root ? std::nullopt : std::optional<Failure>(root.failure())),
      hook_(std::move(hook)), log_(std::make_shared<Log>()) {
  if (root && !root_) root_failure_.emplace(Failure{.step = Step::open, .error = EBADF});
}

Disk::~Disk() = default;

std::optional<std::string> Disk::find(const char* name) const {
  if (!root_) return std::nullopt;
  struct stat st;
  if (fstatat(folder(), name, &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
  const auto names = names_like(name);
  if (!names || names->size() != 1) return std::nullopt;
  return names->front();
}

std::optional<FileIdentity> Disk::identity_of(const char* name) const {
  const auto found = find(name);
  if (!found) return std::nullopt;
  const auto id = platform::identify_at(folder(), found->c_str());
  if (!id) return std::nullopt;
  return *id;
}

void Disk::inject(FaultHook hook) { log_->faults = std::move(hook); }

Result<FILE*> Disk::open(const char* name, const char* mode) {
  if (!root_) return log_->fail(Step::lookup, root_failure_->error, name);
  std::string found = name;
  struct stat st;
  if (fstatat(folder(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    // The one entry whose name equals NAME but for case; two such entries are no match.
    auto names = names_like(name);
    if (!names) return log_->fail(Step::lookup, names.failure().error, name);
    if (names->empty()) return log_->fail(Step::lookup, ENOENT, name);
    if (names->size() > 1) {
      std::sort(names->begin(), names->end());
      return log_->keep(
          {.step = Step::lookup, .error = ENOTUNIQ, .name = name, .spellings = std::move(*names)});
    }
    found = names->front();
  }
  int flags = 0;
  if (!open_flags(mode, flags)) return log_->fail(Step::open, EINVAL, found);
  // What the name leads to is looked at before it is opened, and again after, on the descriptor.
  if (fstatat(folder(), found.c_str(), &st, 0) == 0)
    if (auto refused = refusal_of(st, found)) return log_->keep(std::move(*refused));
  int fd;
  do
    fd = log_->openat(folder(), found.c_str(), flags);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return log_->fail(Step::open, errno, found);
  UniqueFd opened(fd);
  if (log_->fstat(fd, st) != 0) return log_->fail(Step::identify, errno, found);
  if (auto refused = refusal_of(st, found)) return log_->keep(std::move(*refused));
  if (log_->unblock(fd) != 0) return log_->fail(Step::unblock, errno, found);
  auto stream = std::make_unique<Stream>(Stream{fd, found, log_});
  cookie_io_functions_t io{};
  io.read = stream_read;
  io.write = stream_write;
  io.seek = stream_seek;
  io.close = stream_close;
  FILE* fp = fopencookie(stream.get(), mode, io);
  if (!fp) return log_->fail(Step::open, errno, found);
  opened.release();
  stream->file = fp;
  streams()[fp] = std::move(stream);
  last_opened_ = found;
  return fp;
}

Result<std::vector<std::string>> Disk::names_like(const char* name) const {
  const int listing = openat(folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return errno_failure(Step::lookup);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(listing), &closedir);
  if (!dir) {
    const Failure failed = errno_failure(Step::lookup);
    ::close(listing);
    return failed;
  }
  std::vector<std::string> out;
  while (const dirent* e = readdir(dir.get()))
    if (strcasecmp(e->d_name, name) == 0) out.push_back(e->d_name);
  return out;
}

std::optional<Disk::Opened> Disk::last_opened() const {
  if (!last_opened_) return std::nullopt;
  Opened o{*last_opened_, std::nullopt};
  struct stat st;
  if (root_ && fstatat(folder(), o.name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode))
    o.size = uintmax_t(st.st_size);
  return o;
}

std::optional<Failure> Disk::last_failure() const {
  if (!log_->failure) return std::nullopt;
  return *log_->failure;
}

} // namespace vpc
