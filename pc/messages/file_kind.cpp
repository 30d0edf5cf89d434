#include "messages/file_kind.h"

#include "messages/formatted.h"
#include "messages/translation.h"

#include <cstring>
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

std::string refusal_reason(int error, unsigned type) {
  if (error) return std::strerror(error);
  // TRANSLATORS: What stands at a path where a file was wanted ("a FIFO (a named pipe)"...).
  return formatted(_("it is %s, not a file"), file_kind(type));
}

} // namespace vpc
