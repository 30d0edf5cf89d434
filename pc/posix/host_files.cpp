// The host's files on a POSIX host (and in a page, whose C library has the same calls): opened
// with O_CLOEXEC, never inherited by a process the machine starts, and without waiting
// (O_NONBLOCK, O_NOCTTY); names found relative to a folder's descriptor.
#include "platform.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc::platform {
namespace {

constexpr int kOwn = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

FileKind kind_of(mode_t mode) {
  switch (mode & S_IFMT) {
  case S_IFREG: return FileKind::regular;
  case S_IFDIR: return FileKind::folder;
  case S_IFIFO: return FileKind::fifo;
  case S_IFCHR: return FileKind::character_device;
  case S_IFBLK: return FileKind::block_device;
  case S_IFSOCK: return FileKind::socket;
  case S_IFLNK: return FileKind::symbolic_link;
  default: return FileKind::other;
  }
}

FileStatus status_from(const struct stat& st) {
  return {kind_of(st.st_mode),
          {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), uintmax_t(st.st_size)},
          int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

Result<int> opened(int fd, Step step) {
  if (fd < 0) return errno_failure(step);
  return fd;
}

} // namespace

Result<int> open_folder(const std::string& path, FolderUse use) {
  const int access = use == FolderUse::list ? O_RDONLY : O_PATH;
  return opened(::open(path.c_str(), access | O_DIRECTORY | O_CLOEXEC), Step::open);
}

Result<int> open_file(const std::string& path) {
  return opened(::open(path.c_str(), O_RDONLY | kOwn), Step::open);
}

Result<int> open_at(int folder, const char* name, OpenMode mode) {
  int flags = mode.read && mode.write ? O_RDWR : mode.write ? O_WRONLY : O_RDONLY;
  if (mode.create) flags |= O_CREAT;
  if (mode.exclusive) flags |= O_EXCL;
  if (mode.truncate) flags |= O_TRUNC;
  if (mode.append) flags |= O_APPEND;
  int fd;
  do
    fd = ::openat(folder, name, flags | kOwn, 0666);
  while (fd < 0 && errno == EINTR);
  return opened(fd, Step::open);
}

Result<std::vector<std::string>> folder_names(int folder) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return errno_failure(Step::lookup);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(listing), &closedir);
  if (!dir) {
    const Failure failed = errno_failure(Step::lookup);
    ::close(listing);
    return failed;
  }
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir.get()))
    names.push_back(e->d_name);
  return names;
}

Result<FileStatus> status(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno_failure(Step::identify);
  return status_from(st);
}

Result<FileStatus> status_at(int folder, const char* name, bool follow_links) {
  struct stat st;
  if (::fstatat(folder, name, &st, follow_links ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return errno_failure(Step::identify);
  return status_from(st);
}

Result<FileStatus> status_of(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno_failure(Step::identify);
  return status_from(st);
}

Result<void> unblock(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return errno_failure(Step::unblock);
  return {};
}

ssize_t read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
ssize_t read_at(int fd, void* buffer, size_t size, uintmax_t offset) {
  return ::pread(fd, buffer, size, off_t(offset));
}
ssize_t write_at(int fd, const void* buffer, size_t size, uintmax_t offset) {
  return ::pwrite(fd, buffer, size, off_t(offset));
}
int64_t seek(int fd, int64_t offset, int whence) { return ::lseek(fd, off_t(offset), whence); }
int sync(int fd) { return ::fsync(fd); }
int truncate(int fd, uintmax_t size) { return ::ftruncate(fd, off_t(size)); }
int close(int fd) { return ::close(fd); }

std::FILE* stream_of(int fd, const char* mode) { return ::fdopen(fd, mode); }

bool is_separator(char c) { return c == '/'; }
char separator() { return '/'; }

} // namespace vpc::platform

namespace vpc {

const int kNotUnique = ENOTUNIQ;
const int kOtherFile = ESTALE;

} // namespace vpc
