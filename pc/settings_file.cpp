#include "settings_file.h"

#include "file_kind.h"
#include "settings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

[[noreturn]] void refuse(const std::string& setting, const std::string& why) {
  throw SettingsError(setting + " cannot be read: " + why);
}

} // namespace

std::string read_settings_file(const std::string& setting, const std::string& path) {
  const std::string limit =
      "; give a file of at most " + std::to_string(kSettingsFileLimit >> 20) + " MiB";
  // Not blocking: a FIFO is refused by its type, not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) refuse(setting, std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (fstat(fd, &st) != 0) refuse(setting, std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    refuse(setting, std::string("it is ") + file_kind(unsigned(st.st_mode & S_IFMT)) +
                        ", not a file" + limit);
  if (uintmax_t(st.st_size) > kSettingsFileLimit)
    refuse(setting, "it is " + std::to_string(st.st_size) + " bytes long" + limit);
  // A file may be longer than it said (one still growing, or one under /proc): read one byte past
  // the limit to tell.
  std::string text(size_t(st.st_size) + 1, '\0');
  size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > kSettingsFileLimit) refuse(setting, "it is larger than allowed" + limit);
      text.resize(std::min(text.size() * 2, kSettingsFileLimit + 1));
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) refuse(setting, std::strerror(errno));
    if (n == 0) break;
    done += size_t(n);
  }
  text.resize(done);
  return text;
}

} // namespace vpc
