// A run on Windows: every setting can be honoured, a commit needs nothing beyond the host's
// flush, the wait for a key sleeps between polls, and a run ends by unwinding to the machine's
// caller, as on a POSIX host.
#include "machine/power_off.h"
#include "platform.h"

#include <cstdlib>
#include <windows.h>

namespace vpc::platform {

void refuse_unsupported(const Settings&, std::span<const ScriptItem>) {}

// The C library's copy, which the manifest's code page makes UTF-8.
const char* environment(const char* name) { return std::getenv(name); }

long process_id() { return long(GetCurrentProcessId()); }

CommitHook make_commit_hook() { return {}; }

// As on a POSIX host: a few milliseconds between polls, the waiting machine off the processor.
void yield() { Sleep(4); }

void end_run(int status) { throw PowerOff{status}; }

} // namespace vpc::platform
