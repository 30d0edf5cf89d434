// Which file a descriptor or a name leads to, and its size: enough to tell that a name still
// names the file opened, without asking for the file's times (on Linux, asking for them makes the
// next write take a fine-grained time stamp, and every commit after it the slower). Supplied by
// the platform's back end.
#pragma once

#include <cstdint>
#include <sys/types.h>

namespace vpc {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  uintmax_t size;
  bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};

// Of the open FD; false with errno set when it cannot be told.
bool identify(int fd, FileIdentity& out);
// Of NAME in the folder open as ROOT, links followed.
bool identify_at(int root, const char* name, FileIdentity& out);

} // namespace vpc
