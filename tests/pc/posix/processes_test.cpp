// DOS processes: the interpreter named by COMSPEC runs in the disk's folder, sees COMSPEC, and
// the host's own environment is left as it was.
#include "pc/devices/processes.h"
#include "pc/pc.h"
#include "pc/platform.h"
#include "pc/settings/settings.h"
#include "support/program_fixture.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Sets or unsets COMSPEC in the host's environment for a test, and puts it back.
class HostComspec {
public:
  // The old value is copied into a string before the change, since setenv or unsetenv may
  // invalidate the pointer getenv returned. A null value unsets the variable; "" sets it to empty.
  explicit HostComspec(const char* value) {
    if (const char* v = std::getenv("COMSPEC")) saved_ = v;
    if (value)
      setenv("COMSPEC", value, 1);
    else
      unsetenv("COMSPEC");
  }
  ~HostComspec() {
    if (saved_)
      setenv("COMSPEC", saved_->c_str(), 1);
    else
      unsetenv("COMSPEC");
  }

private:
  // Empty when the variable was unset, which the destructor restores by unsetting it again, not by
  // setting "".
  std::optional<std::string> saved_;
};

class ProcessTest : public ProgramTest {
protected:
  // The backend is given only what get() returns, so the fixture holds the folder itself while the
  // backend is in use.
  std::unique_ptr<vpc::ProcessBackend> processes(const std::string& comspec) {
    folder_ = *vpc::open_folder(dir_.string());
    return vpc::platform::make_process_backend(comspec, folder_->get());
  }
  std::string file(const char* name) { return read_file(dir_ / name); }
  vpc::Folder folder_;
};

TEST_F(ProcessTest, RunsInTheDiskFolderWithComspecNamingTheInterpreter) {
  // With the host's variable gone, the value the child prints can't be one it inherited from the
  // test's own environment.
  const HostComspec unset(nullptr);
  auto p = processes("/bin/sh");
  EXPECT_EQ(p->run("pwd -P > here; printf %s \"$COMSPEC\" > comspec"), 0);
  EXPECT_EQ(file("here"), fs::canonical(dir_).string() + "\n");
  EXPECT_EQ(file("comspec"), "/bin/sh");
  EXPECT_FALSE(p->last_failure());
}

TEST_F(ProcessTest, ReportsTheExitStatusOrTheSignal) {
  auto p = processes("sh"); // found on PATH
  EXPECT_EQ(p->run("exit 7"), 7);
  // The shell kills itself by its own process id; death by signal 9 comes back as 128 + 9 = 137,
  // the shells' convention.
  EXPECT_EQ(p->run("kill -9 $$"), 128 + 9);
}

TEST_F(ProcessTest, AnInterpreterThatCannotStartGivesMinusOneAndItsCause) {
  // /dev/null exists but is not executable, hence EACCES where the other two give ENOENT.
  const struct {
    const char* comspec;
    int error;
  } cases[] = {{"", ENOENT}, {"/nonexistent/shell", ENOENT}, {"/dev/null", EACCES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comspec);
    auto p = processes(c.comspec);
    EXPECT_EQ(p->run("exit 0"), -1);
    ASSERT_TRUE(p->last_failure());
    EXPECT_EQ(*p->last_failure(), c.error);
  }
}

TEST_F(ProcessTest, ComspecComesFromTheEnvironmentWithTheShellAsDefault) {
  const struct {
    std::optional<std::string> env;
    const char* expected;
  } cases[] = {{std::nullopt, "/bin/sh"}, {"", ""}, {"/bin/dash", "/bin/dash"}};
  for (const auto& c : cases) {
    // Stands in for getenv: every name but COMSPEC reads as unset, and so does COMSPEC when env is
    // nullopt. An empty value is kept, not replaced by the default.
    const vpc::Settings s = vpc::read_settings([&](const char* name) -> const char* {
      return std::string(name) == "COMSPEC" && c.env ? c.env->c_str() : nullptr;
    });
    EXPECT_EQ(s.comspec, c.expected) << (c.env ? *c.env : "(unset)");
  }
}

TEST_F(ProcessTest, PowerOnLeavesTheHostEnvironmentAlone) {
  // The cast gives both elements one type, which the braced list needs.
  for (const char* value : {static_cast<const char*>(nullptr), "/bin/dash"}) {
    SCOPED_TRACE(value ? value : "(unset)");
    const HostComspec host(value);
    vpc::Settings s;
    s.comspec = "/bin/sh";
    power_on("", s);
    const char* now = std::getenv("COMSPEC");
    if (value)
      EXPECT_STREQ(now, value);
    else
      EXPECT_EQ(now, nullptr);
    // The child still sees the machine's interpreter.
    EXPECT_EQ(vpc::dos_system("printf %s \"$COMSPEC\" > comspec"), 0);
    EXPECT_EQ(file("comspec"), "/bin/sh");
  }
}

} // namespace
