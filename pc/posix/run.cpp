// A run on a POSIX host: every setting can be honoured, a commit needs nothing beyond the host's
// fsync, the wait for a key sleeps between polls, and a run ends by unwinding to the machine's
// caller.
#include "machine/power_off.h"
#include "platform.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace vpc::platform {

void refuse_unsupported(const Settings&, std::span<const ScriptItem>) {}

const char* environment(const char* name) { return std::getenv(name); }

std::string beside_executable(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? path : (exe.parent_path() / path).string();
}

long process_id() { return long(getpid()); }

CommitHook make_commit_hook() { return {}; }

// A few milliseconds between polls cost nothing a person can see, and keep the waiting machine
// off the processor.
void yield() { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }

// The program's calls stop where they are, and in-process tests can power on the next machine.
void end_run(int status) { throw PowerOff{status}; }

} // namespace vpc::platform
