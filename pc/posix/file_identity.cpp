#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vpc::platform {
namespace {

Result<FileIdentity> from_statx(int dir, const char* name, int flags) {
  struct statx st;
  if (statx(dir, name, flags, STATX_INO | STATX_SIZE, &st) != 0)
    return errno_failure(Step::identify);
  return FileIdentity{makedev(st.stx_dev_major, st.stx_dev_minor), ino_t(st.stx_ino),
                      uintmax_t(st.stx_size)};
}

} // namespace

Result<FileIdentity> identify(int fd) { return from_statx(fd, "", AT_EMPTY_PATH); }

Result<FileIdentity> identify_at(int root, const char* name) { return from_statx(root, name, 0); }

} // namespace vpc::platform
