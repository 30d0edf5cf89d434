// POSIX processes: a command line runs as a child process of the interpreter, in the disk's root,
// with COMSPEC naming it.
#include "devices/processes.h"

#include "platform.h"
#include "posix/command_search.h"
#include "posix/user_locale.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vpc {
namespace {

class PosixProcesses final : public ProcessBackend {
public:
  // The interpreter is found here, at power-on, before any command changes into ROOT.
  PosixProcesses(const std::string& comspec, int folder)
      : interpreter_(find_program(comspec, std::getenv("PATH"), start_folder())), folder_(folder) {}

  int run(const std::string& command) override {
    if (interpreter_.empty()) return fail(ENOENT);
    // The host's environment as the user gave it (LANGUAGE too, wherever the machine's lines
    // made it another), with COMSPEC naming the interpreter as DOS keeps it.
    const std::string comspec = "COMSPEC=" + interpreter_;
    const platform::UsersLanguage& language = platform::users_language();
    const std::string users_language = "LANGUAGE=" + language.value.value_or("");
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "COMSPEC=", 8) != 0 &&
          !(language.changed && std::strncmp(*e, "LANGUAGE=", 9) == 0))
        env.push_back(*e);
    if (language.changed && language.value)
      env.push_back(const_cast<char*>(users_language.c_str()));
    env.push_back(const_cast<char*>(comspec.c_str()));
    env.push_back(nullptr);

    std::string program = interpreter_, flag = "-c", line = command;
    char* argv[] = {program.data(), flag.data(), line.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addfchdir_np(&actions, folder_);
    // SIGXFSZ is ignored for the saves (keep_writes_past_size_limits); the command starts as
    // from a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid;
    const int error =
        posix_spawn(&pid, interpreter_.c_str(), &actions, &attributes, argv, env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return fail(error);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) return fail(errno);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

private:
  static std::string start_folder() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
  }

  std::string interpreter_;
  int folder_; // the disk's, which outlives the processes
};

} // namespace
} // namespace vpc

namespace vpc::platform {

std::unique_ptr<ProcessBackend> make_process_backend(const std::string& comspec, int folder) {
  return std::make_unique<PosixProcesses>(comspec, folder);
}

void keep_writes_past_size_limits() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace vpc::platform
