#include "settings/settings_file.h"

#include "failures/cause.h"
#include "files/unique_fd.h"
#include "messages/file_kind.h"
#include "messages/formatted.h"
#include "messages/translation.h"
#include "platform.h"
#include "settings/settings_error.h"

#include <cerrno>

namespace vpc {

Result<std::string> read_settings_file(const std::string& path) {
  // Not blocking: a FIFO is refused by its type, not waited on.
  const Result<int> opened = platform::open_file(path);
  if (!opened) return opened.failure();
  const UniqueFd fd(*opened);
  const Result<platform::FileStatus> st = platform::status(fd.get());
  if (!st) return st.failure();
  if (st->kind != FileKind::regular) return not_a_file(Step::identify, {}, st->kind);
  const uintmax_t size = st->identity.size;
  if (size > kSettingsFileLimit) return Failure{.step = Step::check, .error = EFBIG, .size = size};
  // A file may be longer than it said (one still growing, or one under /proc): read one byte past
  // the limit to tell.
  std::string text(size_t(size) + 1, '\0');
  size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > kSettingsFileLimit) return Failure{.step = Step::check, .error = EFBIG};
      text.resize(std::min(text.size() * 2, kSettingsFileLimit + 1));
    }
    const ssize_t n = platform::read(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno_failure(Step::read);
    if (n == 0) break;
    done += size_t(n);
  }
  text.resize(done);
  return text;
}

SettingsError settings_file_refused(const std::string& setting, const Failure& failure) {
  const uintmax_t mib = kSettingsFileLimit >> 20;
  std::string why;
  if (failure.file_type != FileKind::none)
    // TRANSLATORS: What the path is ("a FIFO (a named pipe)"...), and the largest file allowed.
    why = formatted(_("it is %s, not a file; give a file of at most %ju MiB"),
                    file_kind(failure.file_type), mib);
  else if (failure.step == Step::check && failure.size)
    // TRANSLATORS: The file's size in bytes, and the largest file allowed.
    why = formatted(_("it is %jd bytes long; give a file of at most %ju MiB"),
                    intmax_t(*failure.size), mib);
  else if (failure.step == Step::check)
    why = formatted(_("it is larger than allowed; give a file of at most %ju MiB"), mib);
  else
    why = cause(failure);
  // TRANSLATORS: The setting with its value ("VPC_KEYS='@keys.txt'"), and why.
  return SettingsError(formatted(_("%s cannot be read: %s"), setting.c_str(), why.c_str()));
}

} // namespace vpc
