// The page's files are in memory: their times cost nothing to ask for.
#include "files/file_identity.h"

#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace vpc::platform {

Result<FileIdentity> identify(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return errno_failure(Step::identify);
  return FileIdentity{st.st_dev, st.st_ino, uintmax_t(st.st_size)};
}

Result<FileIdentity> identify_at(int root, const char* name) {
  struct stat st;
  if (fstatat(root, name, &st, 0) != 0) return errno_failure(Step::identify);
  return FileIdentity{st.st_dev, st.st_ino, uintmax_t(st.st_size)};
}

} // namespace vpc::platform
