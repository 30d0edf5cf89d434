// Child processes of the tests: the built programs and the tools they run under, started in a
// folder with an environment, waited for with a bound, and killed if still running when their
// object goes.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class Child {
public:
  // ARGV[0] is a path. Standard input is /dev/null; standard output and error go to the files
  // OUT and ERR; EXTRA_FD, when given, becomes the child's descriptor 3.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::filesystem::path& dir, const std::filesystem::path& out,
        const std::filesystem::path& err, int extra_fd = -1);
  // The same with standard output and error on pipes, read by collect().
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::filesystem::path& dir);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() const { return pid_ > 0 && !status_; }
  pid_t pid() const { return pid_; }

  // Standard output and error to their ends (pipes only).
  void collect(std::string& out, std::string& err);
  // The exit status (128 + signal when killed), or nothing if it did not end within TIMEOUT.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  void terminate();

private:
  void start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& dir, int out_fd, int err_fd, int extra_fd);

  pid_t pid_ = -1;
  std::optional<int> status_;
  int out_pipe_ = -1, err_pipe_ = -1;
};

// This process's environment changed by CHANGES (an empty value removes the variable).
std::vector<std::string> environment_with(const std::map<std::string, std::string>& changes);

// The program NAME as found on PATH, or empty; a name with a slash is taken as it is.
std::string path_of(const std::string& name);

// Whether NAME is an executable program on PATH (a tool a test runs the program under).
inline bool on_path(const std::string& name) { return !path_of(name).empty(); }

struct RunResult {
  int status = -1;
  std::string out, err;
};

// Runs ARGV[0] (a path, or a name on PATH) in DIR to its end with this process's environment
// changed by ENV, capturing its output. A tool may go before the program, e.g. {"setpriv",
// "--reuid=65534", "--", TYPOVARN_BINARY}.
RunResult run_program(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                      const std::map<std::string, std::string>& env);
