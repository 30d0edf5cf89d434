#include "messages/file_kind.h"

#include "messages/translation.h"

#include <sys/stat.h>

namespace vpc {

const char* file_kind(unsigned type) {
  switch (type) {
  // TRANSLATORS: What stands where a file was asked for; follows "it is", before ", not a file".
  case S_IFIFO: return _("a FIFO (a named pipe)");
  case S_IFCHR: return _("a character device");
  case S_IFBLK: return _("a block device");
  case S_IFSOCK: return _("a socket");
  case S_IFDIR: return _("a folder");
  case S_IFLNK: return _("a symbolic link");
  default: return _("not a regular file");
  }
}

} // namespace vpc
