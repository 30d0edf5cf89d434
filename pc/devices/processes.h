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
  virtual std::optional<int> last_failure() const = 0;
};

} // namespace vpc
