#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const fs::path& dir, const fs::path& out, const fs::path& err, int extra_fd) {
  const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  start(argv, env, dir, out_fd, err_fd, extra_fd);
  close(out_fd);
  close(err_fd);
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const fs::path& dir) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  start(argv, env, dir, out[1], err[1], -1);
  close(out[1]);
  close(err[1]);
  out_pipe_ = out[0];
  err_pipe_ = err[0];
}

void Child::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const fs::path& dir, int out_fd, int err_fd, int extra_fd) {
  std::vector<char*> args, envp;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int in_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  pid_ = fork();
  if (pid_ == 0) {
    // Only what is safe between fork and exec.
    if (extra_fd >= 0) dup2(extra_fd, 3);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(in_fd);
}

Child::~Child() {
  for (const int fd : {out_pipe_, err_pipe_})
    if (fd >= 0) close(fd);
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void Child::collect(std::string& out, std::string& err) {
  pollfd fds[2] = {{out_pipe_, POLLIN, 0}, {err_pipe_, POLLIN, 0}};
  int open_fds = 2;
  while (open_fds > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      } else {
        (i == 0 ? out : err).append(buffer, size_t(n));
      }
    }
  }
  out_pipe_ = err_pipe_ = -1;
}

std::optional<int> Child::wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (running()) {
    int ws = 0;
    if (waitpid(pid_, &ws, WNOHANG) == pid_) {
      status_ = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
      break;
    }
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(1ms);
  }
  return status_;
}

void Child::terminate() {
  if (!running()) return;
  kill(pid_, SIGTERM);
  if (!wait(2s)) {
    kill(pid_, SIGKILL);
    wait(2s);
  }
}

std::vector<std::string> environment_with(const std::map<std::string, std::string>& changes) {
  // The lines the tests expect are the English ones, whatever language the person running the
  // tests reads: LC_ALL=C unless a test asks for a locale itself.
  std::map<std::string, std::string> all = changes;
  all.emplace("LC_ALL", "C");
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    const auto eq = v.find('=');
    if (!all.contains(std::string(v.substr(0, eq)))) env.emplace_back(v);
  }
  for (const auto& [name, value] : all)
    if (!value.empty()) env.push_back(name + "=" + value);
  return env;
}

std::string path_of(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return {};
}

RunResult run_program(const std::vector<std::string>& argv, const fs::path& dir,
                      const std::map<std::string, std::string>& env) {
  std::vector<std::string> args = argv;
  if (const std::string found = path_of(args[0]); !found.empty()) args[0] = found;
  Child child(args, environment_with(env), dir);
  RunResult r;
  child.collect(r.out, r.err);
  // The pipes close when it ends, or when it closes them itself: wait without a bound, as before.
  r.status = child.wait(std::chrono::hours(24)).value_or(-1);
  return r;
}
