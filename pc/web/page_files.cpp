// A page's files and processes. The disk is the page's memory file system, the user's file put
// on it by the page; a commit writes the file back to the user's own (in place, or as a
// download), and waits for the page to say whether that worked. There is no command interpreter: a
// command line is shown to the page, and fails as it does where COMSPEC names nothing.
#include "devices/processes.h"
#include "platform.h"

#include <cerrno>
#include <emscripten.h>

namespace vpc {
namespace {

// clang-format off
EM_ASYNC_JS(int, page_write_back, (const char* name), {
  const bytes = FS.readFile(UTF8ToString(name));
  return (await Module.page.writeBack(bytes)) ? 1 : 0;
});
EM_JS(void, page_command, (const char* line), {
  Module.page.command(UTF8ToString(line));
});
// clang-format on

class NoInterpreter final : public ProcessBackend {
public:
  int run(const std::string& command) override {
    page_command(command.c_str());
    return fail(ENOENT);
  }
};

} // namespace
} // namespace vpc

namespace vpc::platform {

// The disk's root is the page's current folder, where it put the file.
CommitHook make_commit_hook() {
  return [](const std::string& name) -> Result<void> {
    if (page_write_back(name.c_str())) return {};
    return Failure{.step = Step::commit, .error = EIO, .name = name};
  };
}

std::unique_ptr<ProcessBackend> make_process_backend(const std::string&, int) {
  return std::make_unique<NoInterpreter>();
}

// Memory files have no size limit to pass.
void keep_writes_past_size_limits() {}

} // namespace vpc::platform
