// Which file a descriptor or a name leads to, and its size: enough to tell that a name still
// names the file opened. The platform tells it (platform::identify).
#pragma once

#include <cstdint>

namespace vpc {

// Wide enough for every platform's numbers: Linux's device and inode, a Windows volume's serial
// number and a file's 64-bit index on it (mingw's ino_t has 16 bits).
struct FileIdentity {
  std::uint64_t device;
  std::uint64_t inode;
  uintmax_t size;
  bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};

} // namespace vpc
