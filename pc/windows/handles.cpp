/*
 * Leads from a C library descriptor to its Windows handle, from a handle to the path it is open
 * on, and from a failed Windows call to an errno value.
 */
#include "windows/handles.h"

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace vpc::windows {

void* handle_of(int fd) {
  const intptr_t h = _get_osfhandle(fd);
  // -1 marks a bad descriptor, -2 a standard one with no stream behind it; callers test for null
  // alone.
  return h == -1 || h == -2 ? nullptr : reinterpret_cast<void*>(h);
}

std::wstring path_of(void* handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    // A count that fits leaves out the terminator, one that does not includes it: a 300-character
    // path first answers 301, then 300 in a buffer of 301.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(n); // the size it needs, with its terminator
  }
  // A drive's path without the long-path prefix: the interpreter would take the prefixed form
  // for a network path and refuse it as its current folder.
  if (path.starts_with(LR"(\\?\)") && path.size() >= 6 && path[5] == L':') path.erase(0, 4);
  return path;
}

// Call it right after the failure, since another Windows call may replace the thread's last error.
int errno_of_last_error() {
  switch (GetLastError()) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_NAME:
  case ERROR_BAD_NETPATH: return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION: return EACCES;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY: return ENOMEM;
  case ERROR_INVALID_HANDLE: return EBADF;
  case ERROR_BAD_EXE_FORMAT:
  case ERROR_EXE_MACHINE_TYPE_MISMATCH: return ENOEXEC;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL: return ENOSPC;
  case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
  case ERROR_DIRECTORY: return ENOTDIR;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS: return EEXIST;
  case ERROR_INVALID_PARAMETER:
  case ERROR_NEGATIVE_SEEK: return EINVAL;
  case ERROR_WRITE_PROTECT: return EROFS;
  case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
  case ERROR_BROKEN_PIPE:
  case ERROR_NO_DATA: return EPIPE;
  case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
  case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
  // Codes not listed above become a general input/output error.
  default: return EIO;
  }
}

} // namespace vpc::windows
