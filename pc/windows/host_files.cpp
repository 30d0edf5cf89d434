// The host's files on Windows, through their handles: each opened by its wide name (the folder's
// path, as its handle tells it, and the name), sharing reads, writes and deletes with every other
// open as a POSIX file does, never inherited (no security attributes ask for it), and held as the
// C library's descriptor (_open_osfhandle). A folder is a directory handle, opened with backup
// semantics. Reads and writes by position take an OVERLAPPED offset and put the handle's place
// back, which ReadFile and WriteFile move; a commit is FlushFileBuffers.
#include "platform.h"
#include "windows/handles.h"
#include "windows/wide.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <windows.h>

namespace vpc::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Failure last_error(Step step) { return {.step = step, .error = windows::errno_of_last_error()}; }

// H as a descriptor of the C library's, which owns it from now on.
Result<int> descriptor(HANDLE h, int flags) {
  const int fd = _open_osfhandle(intptr_t(h), flags);
  if (fd < 0) {
    CloseHandle(h);
    return Failure{.step = Step::open, .error = EMFILE};
  }
  return fd;
}

// NAME in the folder open as FOLDER, as a wide path; empty, with errno, when the folder's path
// cannot be told.
std::wstring path_in(int folder, const char* name) {
  HANDLE h = windows::handle_of(folder);
  if (!h) {
    errno = EBADF;
    return {};
  }
  std::wstring path = windows::path_of(h);
  if (path.empty()) {
    errno = windows::errno_of_last_error();
    return {};
  }
  if (path.back() != L'\\') path += L'\\';
  return path + windows::widened(name);
}

// PATH opened for ACCESS as DISPOSITION says. A folder is no file to open, but what stands at the
// name all the same: it is opened as a folder, for its status to say so, as on POSIX.
HANDLE open_path(const std::wstring& path, DWORD access, DWORD disposition) {
  HANDLE h = CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) return h;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

int64_t nanoseconds(FILETIME t) {
  // 100-nanosecond ticks since 1601, as nanoseconds since 1970 (the same clock POSIX counts).
  const int64_t ticks = int64_t(uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime);
  return (ticks - 116444736000000000) * 100;
}

// What H is: a disk's file or folder, a character device (the console, NUL), a pipe.
Result<FileStatus> status_of_handle(HANDLE h, bool link) {
  const DWORD type = GetFileType(h);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return last_error(Step::identify);
  FileStatus st{FileKind::other, {0, 0, 0}, 0};
  if (type == FILE_TYPE_CHAR) st.kind = FileKind::character_device;
  if (type == FILE_TYPE_PIPE) st.kind = FileKind::fifo;
  if (type != FILE_TYPE_DISK) return st;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return last_error(Step::identify);
  st.kind = link && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::symbolic_link
            : info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY             ? FileKind::folder
                                                                           : FileKind::regular;
  st.identity = {info.dwVolumeSerialNumber,
                 std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                 uintmax_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow};
  st.changed_ns = nanoseconds(info.ftLastWriteTime);
  return st;
}

// What stands at PATH, asked through a handle that reads nothing (a link itself unless FOLLOW).
Result<FileStatus> status_at_path(const std::wstring& path, bool follow) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_error(Step::identify);
  Result<FileStatus> st = status_of_handle(h, !follow);
  CloseHandle(h);
  return st;
}

// The handle's place, kept while a positional read or write moves it.
struct KeptPlace {
  HANDLE h;
  LARGE_INTEGER at{};
  bool kept;
  explicit KeptPlace(HANDLE handle)
      : h(handle), kept(SetFilePointerEx(handle, LARGE_INTEGER{}, &at, FILE_CURRENT)) {}
  ~KeptPlace() {
    if (kept) SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
  }
};

OVERLAPPED at_offset(uintmax_t offset) {
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  return o;
}

DWORD clamped(size_t size) { return DWORD(std::min<size_t>(size, 1u << 30)); }

// A read's count: the end of a file or of a pipe's writer reads as 0 bytes.
ssize_t read_count(BOOL done, DWORD n) {
  if (done) return ssize_t(n);
  const DWORD error = GetLastError();
  if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
  errno = windows::errno_of_last_error();
  return -1;
}

ssize_t write_count(BOOL done, DWORD n) {
  if (done) return ssize_t(n);
  errno = windows::errno_of_last_error();
  return -1;
}

HANDLE handle_or_ebadf(int fd) {
  HANDLE h = windows::handle_of(fd);
  if (!h) errno = EBADF;
  return h;
}

// A read or write by IO (ReadFile's or WriteFile's call) on FD's handle: at AT, the handle's place
// kept, or at its place; COUNT says its answer as POSIX's call would.
template <typename Io>
ssize_t transfer(int fd, std::optional<uintmax_t> at, ssize_t (*count)(BOOL, DWORD), Io io) {
  HANDLE h = handle_or_ebadf(fd);
  if (!h) return -1;
  DWORD n = 0;
  if (!at) {
    const BOOL done = io(h, &n, nullptr);
    return count(done, n);
  }
  const KeptPlace place(h);
  OVERLAPPED o = at_offset(*at);
  const BOOL done = io(h, &n, &o);
  return count(done, n);
}

} // namespace

Result<int> open_folder(const std::string& path, FolderUse use) {
  const DWORD access = use == FolderUse::list ? FILE_LIST_DIRECTORY : FILE_READ_ATTRIBUTES;
  const std::wstring wide = windows::widened(path);
  HANDLE h = CreateFileW(wide.c_str(), access | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_error(Step::open);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CloseHandle(h);
    return Failure{.step = Step::open, .error = ENOTDIR};
  }
  return descriptor(h, _O_RDONLY);
}

Result<int> open_file(const std::string& path) {
  HANDLE h = open_path(windows::widened(path), GENERIC_READ, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return last_error(Step::open);
  return descriptor(h, _O_RDONLY);
}

Result<int> open_at(int folder, const char* name, OpenMode mode) {
  const std::wstring path = path_in(folder, name);
  if (path.empty()) return errno_failure(Step::open);
  DWORD access = mode.read ? GENERIC_READ : 0;
  if (mode.write) access |= mode.append ? FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES : GENERIC_WRITE;
  const DWORD disposition = mode.create && mode.exclusive  ? CREATE_NEW
                            : mode.create && mode.truncate ? CREATE_ALWAYS
                            : mode.create                  ? OPEN_ALWAYS
                            : mode.truncate                ? TRUNCATE_EXISTING
                                                           : OPEN_EXISTING;
  HANDLE h = open_path(path, access, disposition);
  if (h == INVALID_HANDLE_VALUE) return last_error(Step::open);
  return descriptor(h, (mode.write ? 0 : _O_RDONLY) | (mode.append ? _O_APPEND : 0));
}

Result<std::vector<std::string>> folder_names(int folder) {
  const std::wstring pattern = path_in(folder, "*");
  if (pattern.empty()) return errno_failure(Step::lookup);
  WIN32_FIND_DATAW entry;
  HANDLE find =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  std::vector<std::string> names;
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names; // a drive's empty root
    return last_error(Step::lookup);
  }
  do
    names.push_back(windows::narrowed(entry.cFileName));
  while (FindNextFileW(find, &entry));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) {
    SetLastError(error);
    return last_error(Step::lookup);
  }
  return names;
}

Result<FileStatus> status(int fd) {
  HANDLE h = windows::handle_of(fd);
  if (!h) return Failure{.step = Step::identify, .error = EBADF};
  return status_of_handle(h, false);
}

Result<FileStatus> status_at(int folder, const char* name, bool follow_links) {
  const std::wstring path = path_in(folder, name);
  if (path.empty()) return errno_failure(Step::identify);
  return status_at_path(path, follow_links);
}

Result<FileStatus> status_of(const std::string& path) {
  return status_at_path(windows::widened(path), true);
}

// An open on Windows never waits for what stands at the name.
Result<void> unblock(int) { return {}; }

ssize_t read(int fd, void* buffer, size_t size) {
  return transfer(fd, std::nullopt, read_count, [&](HANDLE h, DWORD* n, OVERLAPPED* o) {
    return ReadFile(h, buffer, clamped(size), n, o);
  });
}

ssize_t write(int fd, const void* buffer, size_t size) {
  return transfer(fd, std::nullopt, write_count, [&](HANDLE h, DWORD* n, OVERLAPPED* o) {
    return WriteFile(h, buffer, clamped(size), n, o);
  });
}

ssize_t read_at(int fd, void* buffer, size_t size, uintmax_t offset) {
  return transfer(fd, offset, read_count, [&](HANDLE h, DWORD* n, OVERLAPPED* o) {
    return ReadFile(h, buffer, clamped(size), n, o);
  });
}

ssize_t write_at(int fd, const void* buffer, size_t size, uintmax_t offset) {
  return transfer(fd, offset, write_count, [&](HANDLE h, DWORD* n, OVERLAPPED* o) {
    return WriteFile(h, buffer, clamped(size), n, o);
  });
}

int64_t seek(int fd, int64_t offset, int whence) {
  HANDLE h = handle_or_ebadf(fd);
  if (!h) return -1;
  const DWORD method = whence == SEEK_SET   ? FILE_BEGIN
                       : whence == SEEK_CUR ? FILE_CURRENT
                                            : FILE_END;
  LARGE_INTEGER to, at;
  to.QuadPart = offset;
  if (!SetFilePointerEx(h, to, &at, method)) {
    errno = windows::errno_of_last_error();
    return -1;
  }
  return at.QuadPart;
}

int sync(int fd) {
  HANDLE h = handle_or_ebadf(fd);
  if (!h) return -1;
  if (FlushFileBuffers(h)) return 0;
  errno = windows::errno_of_last_error();
  return -1;
}

int truncate(int fd, uintmax_t size) {
  HANDLE h = handle_or_ebadf(fd);
  if (!h) return -1;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = LONGLONG(size);
  if (SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end)) return 0;
  errno = windows::errno_of_last_error();
  return -1;
}

int close(int fd) { return _close(fd); }

std::FILE* stream_of(int fd, const char* mode) { return _fdopen(fd, mode); }

bool is_separator(char c) { return c == '/' || c == '\\'; }
char separator() { return '\\'; }

} // namespace vpc::platform

namespace vpc {

// Numbers of the C library's that name nothing of its own (its strerror says "Unknown error"), for
// the refusals only the machine's own lines put in words.
const int kNotUnique = 200;
const int kOtherFile = 201;

} // namespace vpc
