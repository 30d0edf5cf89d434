#include "files/outputs.h"

#include "files/unique_fd.h"
#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"
#include "platform.h"

#include <cerrno>
#include <strings.h>

namespace vpc {
namespace {

// PATH's folder, as written (with its separator: "/" and "C:\\" stay roots), and its last name.
struct Place {
  std::string folder, name;
};

Place place_of(const std::string& path) {
  size_t name = path.size();
  while (name > 0 && !platform::is_separator(path[name - 1]))
    --name;
  return {name == 0 ? "." : path.substr(0, name), path.substr(name)};
}

// The folder open as DIR.
UniqueFd reach(const std::string& folder) {
  const Result<int> dir = platform::open_folder(folder, platform::FolderUse::reach);
  if (!dir) errno = dir.failure().error;
  return UniqueFd(dir ? *dir : -1);
}

constexpr platform::OpenMode kOutput{.write = true};

} // namespace

OutputGuard::OutputGuard(const Disk& disk, std::vector<std::string> kept)
    : disk_(disk), kept_(std::move(kept)) {}

std::string OutputGuard::kept_as(const FileIdentity& id) const {
  for (const std::string& kept : kept_)
    if (const auto k = disk_.identity_of(kept.c_str()); k && *k == id) return kept;
  return {};
}

std::string OutputGuard::kept_name(int dir, const std::string& name) const {
  if (disk_.folder() < 0) return {};
  const auto folder = platform::status(dir), root = platform::status(disk_.folder());
  if (!folder || !root || !(folder->identity == root->identity)) return {};
  for (const std::string& kept : kept_)
    if (strcasecmp(name.c_str(), kept.c_str()) == 0) return kept;
  return {};
}

OutputGuard::Refusal OutputGuard::refusal(int dir, const std::string& name,
                                          std::string& kept) const {
  const auto st = platform::status_at(dir, name.c_str(), true);
  if (st) {
    kept = st->kind == FileKind::regular ? kept_as(st->identity) : std::string();
    return kept.empty() ? Refusal::none : Refusal::kept;
  }
  if (st.failure().error != ENOENT) return Refusal::none; // said when it is written
  if (const auto link = platform::status_at(dir, name.c_str(), false);
      link && link->kind == FileKind::symbolic_link)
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
  const UniqueFd dir = reach(p.folder);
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
  const UniqueFd dir = reach(p.folder);
  if (!dir) return errno_failure(Step::lookup);
  UniqueFd fd;
  bool made = false;
  // An entry that appears between the two opens is opened as one that was there.
  for (int attempt = 0; attempt < 3 && !fd; ++attempt) {
    if (const Result<int> existing = platform::open_at(dir.get(), p.name.c_str(), kOutput)) {
      fd = UniqueFd(*existing);
      break;
    } else if (existing.failure().error != ENOENT) {
      return existing.failure();
    }
    std::string kept;
    if (const Refusal r = refusal(dir.get(), p.name, kept); r != Refusal::none)
      return refused(r, kept);
    platform::OpenMode fresh = kOutput;
    fresh.create = fresh.exclusive = true;
    const Result<int> created = platform::open_at(dir.get(), p.name.c_str(), fresh);
    if (!created && created.failure().error != EEXIST) return created.failure();
    made = bool(created);
    if (created) fd = UniqueFd(*created);
  }
  if (!fd) return Failure{.step = Step::open, .error = EEXIST};
  const auto st = platform::status(fd.get());
  if (!st) return st.failure();
  if (st->kind == FileKind::regular && !made) {
    if (const std::string kept = kept_as(st->identity); !kept.empty())
      return refused(Refusal::kept, kept);
    if (platform::truncate(fd.get(), 0) != 0) return errno_failure(Step::truncate);
  }
  // Opened without waiting for a FIFO's reader; written to as any file is.
  if (const Result<void> unblocked = platform::unblock(fd.get()); !unblocked)
    return unblocked.failure();
  std::FILE* file = platform::stream_of(fd.get(), "wb");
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
