#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vpc::platform {
namespace {

bool from_statx(int dir, const char* name, int flags, FileIdentity& out) {
  struct statx st;
  if (statx(dir, name, flags, STATX_INO | STATX_SIZE, &st) != 0) return false;
  out = {makedev(st.stx_dev_major, st.stx_dev_minor), ino_t(st.stx_ino), uintmax_t(st.stx_size)};
  return true;
}

} // namespace

bool identify(int fd, FileIdentity& out) { return from_statx(fd, "", AT_EMPTY_PATH, out); }

bool identify_at(int root, const char* name, FileIdentity& out) {
  return from_statx(root, name, 0, out);
}

} // namespace vpc::platform
