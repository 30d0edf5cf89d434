// The DOS disk over a directory descriptor: lookups and opens relative to the root, streams whose
// every read, write, seek and close goes through here so that a failure keeps its cause.
#include "devices/disk.h"

#include "devices/disk_log.h"
#include "machine/shielded.h"
#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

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

int stream_seek(void* cookie, int64_t* offset, int whence) {
  return shielded(-1, [&] {
    auto* s = static_cast<Stream*>(cookie);
    const int64_t at = platform::seek(s->fd, *offset, whence);
    if (at < 0) {
      s->log->fail(Step::seek, errno, s->name);
      return -1;
    }
    *offset = at;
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
  if (!closed) platform::close(s->fd);
  return rc;
}

// The open for an fopen mode; false for a mode fopen refuses.
bool open_mode(const char* mode, platform::OpenMode& open) {
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
  case 'r': open = {.read = true, .write = update}; break;
  case 'w': open = {.read = update, .write = true, .create = true, .truncate = true}; break;
  case 'a': open = {.read = update, .write = true, .create = true, .append = true}; break;
  default: return false;
  }
  open.exclusive = std::strchr(mode, 'x') != nullptr;
  return true;
}

// Refuses what is not a regular file: a folder as DOS does, anything else by its type.
std::optional<Failure> refusal_of(const platform::FileStatus& st, const std::string& name) {
  if (st.kind == FileKind::regular) return std::nullopt;
  return not_a_file(Step::open, name, st.kind);
}

// Whether NAME is an entry of FOLDER, whatever it leads to.
bool entry_exists(int folder, const char* name) {
  return bool(platform::status_at(folder, name, false));
}

} // namespace

DiskStream* disk_stream(FILE* fp) {
  const auto it = streams().find(fp);
  return it == streams().end() ? nullptr : it->second.get();
}

Result<Folder> open_folder(const std::string& path) {
  const Result<int> fd = platform::open_folder(path, platform::FolderUse::list);
  if (!fd) return fd.failure();
  return Folder(std::make_shared<const UniqueFd>(*fd));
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
  if (entry_exists(folder(), name)) return name;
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
  if (!entry_exists(folder(), name)) {
    // The one entry whose name equals NAME but for case; two such entries are no match.
    auto names = names_like(name);
    if (!names) return log_->fail(Step::lookup, names.failure().error, name);
    if (names->empty()) return log_->fail(Step::lookup, ENOENT, name);
    if (names->size() > 1) {
      std::sort(names->begin(), names->end());
      return log_->keep({.step = Step::lookup,
                         .error = kNotUnique,
                         .name = name,
                         .spellings = std::move(*names)});
    }
    found = names->front();
  }
  platform::OpenMode how;
  if (!open_mode(mode, how)) return log_->fail(Step::open, EINVAL, found);
  // What the name leads to is looked at before it is opened, and again after, on the descriptor.
  if (const auto st = platform::status_at(folder(), found.c_str(), true))
    if (auto refused = refusal_of(*st, found)) return log_->keep(std::move(*refused));
  Result<int> fd = log_->open_at(folder(), found.c_str(), how);
  while (!fd && fd.failure().error == EINTR)
    fd = log_->open_at(folder(), found.c_str(), how);
  if (!fd) return log_->fail(Step::open, fd.failure().error, found);
  UniqueFd opened(*fd);
  const auto st = log_->status(*fd);
  if (!st) return log_->fail(Step::identify, st.failure().error, found);
  if (auto refused = refusal_of(*st, found)) return log_->keep(std::move(*refused));
  if (const auto unblocked = log_->unblock(*fd); !unblocked)
    return log_->fail(Step::unblock, unblocked.failure().error, found);
  auto stream = std::make_unique<Stream>(Stream{*fd, found, log_});
  FILE* fp = platform::open_stream(
      stream.get(), *fd, mode,
      {.read = stream_read, .write = stream_write, .seek = stream_seek, .close = stream_close});
  if (!fp) return log_->fail(Step::open, errno, found);
  opened.release();
  stream->file = fp;
  streams()[fp] = std::move(stream);
  last_opened_ = found;
  return fp;
}

Result<std::vector<std::string>> Disk::names_like(const char* name) const {
  Result<std::vector<std::string>> names = platform::folder_names(folder());
  if (!names) return names;
  std::erase_if(*names,
                [&](const std::string& entry) { return strcasecmp(entry.c_str(), name) != 0; });
  return names;
}

std::optional<Disk::Opened> Disk::last_opened() const {
  if (!last_opened_) return std::nullopt;
  Opened o{*last_opened_, std::nullopt};
  if (!root_) return o;
  if (const auto st = platform::status_at(folder(), o.name.c_str(), true);
      st && st->kind == FileKind::regular)
    o.size = st->identity.size;
  return o;
}

std::optional<Failure> Disk::last_failure() const {
  if (!log_->failure) return std::nullopt;
  return *log_->failure;
}

} // namespace vpc
