#include "messages/file_kind.h"

#include "messages/translation.h"

namespace vpc {

const char* file_kind(FileKind type) {
  switch (type) {
  // TRANSLATORS: What stands where a file was asked for; follows "it is", before ", not a file".
  case FileKind::fifo: return _("a FIFO (a named pipe)");
  case FileKind::character_device: return _("a character device");
  case FileKind::block_device: return _("a block device");
  case FileKind::socket: return _("a socket");
  case FileKind::folder: return _("a folder");
  case FileKind::symbolic_link: return _("a symbolic link");
  case FileKind::none:
  case FileKind::regular:
  case FileKind::other: break;
  }
  return _("not a regular file");
}

} // namespace vpc
