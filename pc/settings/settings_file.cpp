#include "settings/settings_file.h"

#include "messages/file_kind.h"
#include "messages/formatted.h"
#include "messages/translation.h"
#include "settings/settings_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

[[noreturn]] void refuse(const std::string& setting, const std::string& why) {
  // TRANSLATORS: The setting with its value ("VPC_KEYS='@keys.txt'"), and why.
  throw SettingsError(formatted(_("%s cannot be read: %s"), setting.c_str(), why.c_str()));
}

} // namespace

std::string read_settings_file(const std::string& setting, const std::string& path) {
  const uintmax_t mib = kSettingsFileLimit >> 20;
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
    // TRANSLATORS: What the path is ("a FIFO (a named pipe)"...), and the largest file allowed.
    refuse(setting, formatted(_("it is %s, not a file; give a file of at most %ju MiB"),
                              file_kind(unsigned(st.st_mode & S_IFMT)), mib));
  if (uintmax_t(st.st_size) > kSettingsFileLimit)
    // TRANSLATORS: The file's size in bytes, and the largest file allowed.
    refuse(setting, formatted(_("it is %jd bytes long; give a file of at most %ju MiB"),
                              intmax_t(st.st_size), mib));
  // A file may be longer than it said (one still growing, or one under /proc): read one byte past
  // the limit to tell.
  std::string text(size_t(st.st_size) + 1, '\0');
  size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > kSettingsFileLimit)
        refuse(setting,
               formatted(_("it is larger than allowed; give a file of at most %ju MiB"), mib));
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
