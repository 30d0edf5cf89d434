// The command interpreter found through PATH where typovarn started, before any change of folder:
// empty PATH entries are never the current folder.
#include "pc/posix/command_search.h"
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void program(const std::filesystem::path& path, bool executable = true) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n";
  chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(CommandSearch, FindsBareNamesInPathOnlyAndNamesWithASlashAsTheyAre) {
  ScratchDir d;
  const std::string root = d.path.string();
  program(d.path / "start" / "shell");                           // the start folder itself
  program(d.path / "bin" / "shell");                             // on PATH
  program(d.path / "first" / "shell", false);                    // on PATH, not executable
  std::filesystem::create_directories(d.path / "dir" / "shell"); // a folder of that name
  const std::string from = root + "/start";
  const struct {
    const char* what;
    std::string name, path, found;
  } cases[] = {
      {"on PATH", "shell", root + "/bin", root + "/bin/shell"},
      {"not executable, then the next", "shell", root + "/first:" + root + "/dir:" + root + "/bin",
       root + "/bin/shell"},
      {"empty entries are skipped", "shell", ":" + root + "/none::", ""},
      {"relative entries from the start folder", "shell", "../bin", root + "/start/../bin/shell"},
      {"'.' is the start folder", "shell", ".", root + "/start/./shell"},
      {"not found", "nosuch", root + "/bin", ""},
      {"absolute", "/bin/sh", "", "/bin/sh"},
      {"relative with a slash, from the start folder", "./shell", "", root + "/start/./shell"},
      {"empty", "", root + "/bin", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(vpc::find_program(c.name, c.path.c_str(), from), c.found);
  }
}

} // namespace
