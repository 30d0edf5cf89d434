#include "file_kind.h"

#include <sys/stat.h>

namespace vpc {

const char* file_kind(unsigned type) {
  switch (type) {
  case S_IFIFO: return "a FIFO (a named pipe)";
  case S_IFCHR: return "a character device";
  case S_IFBLK: return "a block device";
  case S_IFSOCK: return "a socket";
  case S_IFDIR: return "a folder";
  case S_IFLNK: return "a symbolic link";
  default: return "not a regular file";
  }
}

} // namespace vpc
