#include "output_guard.h"

#include "disk.h"
#include "folder_path.h"
#include "formatted.h"
#include "quoted.h"
#include "translation.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

} // namespace

std::optional<std::string> kept_file_at(const Settings& settings, const std::string& path) {
  if (settings.kept.empty()) return std::nullopt;
  const Disk disk(settings.disk_root);
  const std::filesystem::path out(path);
  const std::string folder = out.has_parent_path() ? out.parent_path().string() : ".";
  const std::string name = out.filename().string();
  struct stat st;
  const bool exists = lstat(path.c_str(), &st) == 0;
  for (const std::string& kept : settings.kept) {
    // An existing file, under any name or link; else the new entry a write would make, which the
    // disk would then find under the kept name.
    if (const auto found = disk.find(kept.c_str());
        found && same_file(path, in_folder(settings.disk_root, *found)))
      return kept;
    if (!exists && same_file(folder, settings.disk_root) &&
        strcasecmp(name.c_str(), kept.c_str()) == 0)
      return kept;
  }
  return std::nullopt;
}

void check_outputs(const Settings& settings, std::span<const ScriptItem> script) {
  auto check = [&](const std::string& setting, const std::string& path) {
    if (const auto kept = kept_file_at(settings, path))
      // TRANSLATORS: The setting with its value ("VPC_SNAPSHOT='shot.png'"), and the name of the
      // file the machine keeps.
      throw SettingsError(
          formatted(_("%s would write over %s, the file the program edits; give another path"),
                    setting.c_str(), kept->c_str()));
  };
  if (settings.snapshot) check("VPC_SNAPSHOT=" + quote(*settings.snapshot), *settings.snapshot);
  if (settings.console_log)
    check("VPC_CONSOLE_LOG=" + quote(*settings.console_log), *settings.console_log);
  for (const ScriptItem& item : script)
    if (!item.snapshot.empty()) check("VPC_KEYS: " + quote("snap:" + item.snapshot), item.snapshot);
}

std::FILE* open_output(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file =
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
  if (!file) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

} // namespace vpc
