// The page's files are in memory: their times cost nothing to ask for.
#include "files/file_identity.h"

#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace vpc::platform {

bool identify(int fd, FileIdentity& out) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  out = {st.st_dev, st.st_ino, uintmax_t(st.st_size)};
  return true;
}

bool identify_at(int root, const char* name, FileIdentity& out) {
  struct stat st;
  if (fstatat(root, name, &st, 0) != 0) return false;
  out = {st.st_dev, st.st_ino, uintmax_t(st.st_size)};
  return true;
}

} // namespace vpc::platform
