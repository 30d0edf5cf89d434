// DOS processes: one command line run through the command interpreter, where the platform has
// processes at all.
#pragma once

#include "settings.h"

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

// The platform's processes: SETTINGS.comspec run in SETTINGS.disk_root. An empty comspec means no
// interpreter.
std::unique_ptr<ProcessBackend> make_process_backend(const Settings& settings);

} // namespace vpc
