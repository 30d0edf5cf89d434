#include "files/outputs.h"

#include "files/unique_fd.h"
#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"

#include <cerrno>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

// PATH's folder, as written, and its last name.
struct Place {
  std::string folder, name;
};

Place place_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

FileIdentity identity(const struct stat& st) {
  return {st.st_dev, st.st_ino, uintmax_t(st.st_size)};
}

constexpr int kOutput = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

OutputGuard::OutputGuard(const Disk& disk, std::vector<std::string> kept)
    : disk_(disk), kept_(std::move(kept)) {}

std::string OutputGuard::kept_as(const FileIdentity& id) const {
  for (const std::string& kept : kept_)
    if (const auto k = disk_.identity_of(kept.c_str()); k && *k == id) return kept;
  return {};
}

std::string OutputGuard::kept_name(int dir, const std::string& name) const {
  struct stat folder, root;
  if (disk_.folder() < 0 || fstat(dir, &folder) != 0 || fstat(disk_.folder(), &root) != 0 ||
      !(identity(folder) == identity(root)))
    return {};
  for (const std::string& kept : kept_)
    if (strcasecmp(name.c_str(), kept.c_str()) == 0) return kept;
  return {};
}

OutputGuard::Refusal OutputGuard::refusal(int dir, const std::string& name,
                                          std::string& kept) const {
  struct stat st;
  if (fstatat(dir, name.c_str(), &st, 0) == 0) {
    kept = S_ISREG(st.st_mode) ? kept_as(identity(st)) : std::string();
    return kept.empty() ? Refusal::none : Refusal::kept;
  }
  if (errno != ENOENT) return Refusal::none; // said when it is written
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    return Refusal::dangling;
  kept = kept_name(dir, name);
  return kept.empty() ? Refusal::none : Refusal::kept;
}

std::string OutputGuard::says(Refusal refusal, const std::string& kept) const {
  if (refusal == Refusal::dangling)
    // TRANSLATORS: Why an output file was not made.
    return _("it is a symbolic link to nothing, and no file is made through a link");
  // TRANSLATORS: Why an output file was not written: the name of the kept file, the one file no
  // output may write over.
  return formatted(_("it would write over %s, the kept file"), kept.c_str());
}

void OutputGuard::check(const std::string& setting, const std::string& path) const {
  const Place p = place_of(path);
  const UniqueFd dir(::open(p.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return; // said when it is written
  std::string kept;
  switch (refusal(dir.get(), p.name, kept)) {
  case Refusal::none: return;
  case Refusal::kept:
    // TRANSLATORS: The setting with its value ("VPC_SNAPSHOT='shot.png'"), and the name of the
    // kept file.
    throw SettingsError(formatted(_("%s would write over %s, the kept file; give another path"),
                                  setting.c_str(), kept.c_str()));
  case Refusal::dangling:
    // TRANSLATORS: The setting with its value ("VPC_SNAPSHOT='shot.png'").
    throw SettingsError(formatted(_("%s is a symbolic link to nothing, and no file is made "
                                    "through a link; give another path"),
                                  setting.c_str()));
  }
}

Result<std::FILE*> OutputGuard::open(const std::string& path) const {
  const auto refused = [this](Refusal refusal, const std::string& kept) {
    return Failure{.step = Step::check, .words = says(refusal, kept)};
  };
  const Place p = place_of(path);
  const UniqueFd dir(::open(p.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return errno_failure(Step::lookup);
  UniqueFd fd;
  bool made = false;
  // An entry that appears between the two opens is opened as one that was there.
  for (int attempt = 0; attempt < 3 && !fd; ++attempt) {
    fd = UniqueFd(::openat(dir.get(), p.name.c_str(), kOutput));
    if (fd) break;
    if (errno != ENOENT) return errno_failure(Step::open);
    std::string kept;
    if (const Refusal r = refusal(dir.get(), p.name, kept); r != Refusal::none)
      return refused(r, kept);
    fd = UniqueFd(::openat(dir.get(), p.name.c_str(), kOutput | O_CREAT | O_EXCL, 0666));
    made = bool(fd);
    if (!fd && errno != EEXIST) return errno_failure(Step::open);
  }
  if (!fd) return Failure{.step = Step::open, .error = EEXIST};
  struct stat st;
  if (fstat(fd.get(), &st) != 0) return errno_failure(Step::identify);
  if (S_ISREG(st.st_mode) && !made) {
    if (const std::string kept = kept_as(identity(st)); !kept.empty())
      return refused(Refusal::kept, kept);
    if (::ftruncate(fd.get(), 0) != 0) return errno_failure(Step::truncate);
  }
  // Opened without waiting for a FIFO's reader; written to as any file is.
  if (fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)
    return errno_failure(Step::unblock);
  std::FILE* file = fdopen(fd.get(), "wb");
  if (!file) return errno_failure(Step::open);
  [[maybe_unused]] const int owned = fd.release();
  return file;
}

void check_outputs(const OutputGuard& guard, const Settings& settings,
                   std::span<const ScriptItem> script) {
  if (settings.snapshot)
    guard.check("VPC_SNAPSHOT=" + quote(*settings.snapshot), *settings.snapshot);
  if (settings.console_log)
    guard.check("VPC_CONSOLE_LOG=" + quote(*settings.console_log), *settings.console_log);
  if (settings.screen_text)
    guard.check("VPC_SCREEN_TEXT=" + quote(*settings.screen_text), *settings.screen_text);
  for (const ScriptItem& item : script) {
    if (!item.snapshot.empty())
      guard.check("VPC_KEYS: " + quote("snap:" + item.snapshot), item.snapshot);
    if (!item.screen_text.empty())
      guard.check("VPC_KEYS: " + quote("text:" + item.screen_text), item.screen_text);
  }
}

} // namespace vpc
