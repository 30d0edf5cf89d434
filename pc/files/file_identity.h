// Which file a descriptor or a name leads to, and its size: enough to tell that a name still
// names the file opened. The platform tells it (platform::identify).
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

} // namespace vpc
