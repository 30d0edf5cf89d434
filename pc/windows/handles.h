// The Windows handles behind the C library's descriptors, and what they name. A folder is held
// as a descriptor too: its handle (opened with FILE_FLAG_BACKUP_SEMANTICS) wrapped by
// _open_osfhandle, so that the platform's functions keep their descriptor arguments.
#pragma once

#include <string>

namespace vpc::windows {

// FD's handle, or null (INVALID_HANDLE_VALUE as null) when FD is not open.
void* handle_of(int fd);

// The path of the file or folder HANDLE is open on, as a program takes it (C:\..., not
// \\?\C:\...); empty, with the thread's last error set, when it cannot be told.
std::wstring path_of(void* handle);

// errno's value for the thread's last Windows error.
int errno_of_last_error();

} // namespace vpc::windows
