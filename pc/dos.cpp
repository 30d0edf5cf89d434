// DOS files and processes: names in the current directory found without regard to case, the
// commit of a file to disk, and one command line run through the interpreter named by COMSPEC.
#include "pc.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vpc {
namespace {

// The one entry of the current directory whose name equals NAME but for case.
bool find_without_case(const char* name, std::string& found) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), &closedir);
  if (!dir) return false;
  int matches = 0;
  while (const dirent* e = readdir(dir.get()))
    if (strcasecmp(e->d_name, name) == 0) {
      found = e->d_name;
      ++matches;
    }
  return matches == 1;
}

} // namespace

FILE* dos_fopen(const char* name, const char* mode) {
  struct stat st;
  if (lstat(name, &st) == 0) return std::fopen(name, mode);
  std::string found;
  if (!find_without_case(name, found)) {
    errno = ENOENT;
    return nullptr;
  }
  return std::fopen(found.c_str(), mode);
}

bool dos_commit(FILE* fp) { return std::fflush(fp) == 0 && fsync(fileno(fp)) == 0; }

int dos_system(const char* command) {
  const char* comspec = std::getenv("COMSPEC");
  if (!comspec || !*comspec) return -1;
  std::string interpreter = comspec, flag = "-c", line = command;
  char* argv[] = {interpreter.data(), flag.data(), line.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, comspec, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace vpc
