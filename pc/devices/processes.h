// DOS processes: one command line run through the command interpreter, where the platform has
// processes at all.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vpc {

class ProcessBackend {
public:
  virtual ~ProcessBackend() = default;
  // Runs COMMAND through the interpreter and waits for it. Returns its exit status, or -1 when
  // the interpreter could not be started (the cause is kept).
  virtual int run(const std::string& command) = 0;
  // The errno value of the most recent failure to start.
  std::optional<int> last_failure() const { return failure_; }

protected:
  // A failure to start with the errno value ERROR: kept, and run's -1.
  int fail(int error) {
    failure_ = error;
    return -1;
  }

private:
  std::optional<int> failure_;
};

} // namespace vpc
