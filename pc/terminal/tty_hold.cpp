#include "terminal/tty_hold.h"

#include "messages/formatted.h"
#include "messages/translation.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace vpc::terminal {
namespace {

// Left as they were: the alternate screen, the cursor, keypad and attributes.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l";
constexpr char kLeave[] = "\x1b[0m\x1b[?1l\x1b>\x1b[?25h\x1b[?1049l";

constexpr std::array<int, 4> kEnding = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Everything a signal handler needs, set before any handler can run.
struct Hold {
  volatile sig_atomic_t held = 0;
  volatile sig_atomic_t shown = 0; // the modes and the screen are the machine's
  volatile sig_atomic_t redraw = 0;
  int tty = -1;  // standard output's terminal
  int kept = -1; // the file standard output goes to meanwhile
  int err = -1;  // standard error, when it is the same terminal: it goes to the file too
  termios saved{};
  std::array<struct sigaction, kEnding.size()> ending{};
  struct sigaction stop {
  }, cont{}, winch{};
} g;

void write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

void show() {
  if (g.shown) return;
  termios raw = g.saved;
  raw.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  write_all(g.tty, kEnter, sizeof kEnter - 1);
  g.shown = 1;
  g.redraw = 1;
}

void unshow() {
  if (!g.shown) return;
  write_all(g.tty, kLeave, sizeof kLeave - 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &g.saved);
  g.shown = 0;
}

void on_ending(int sig) {
  const int saved_errno = errno;
  give_back();
  std::signal(sig, SIG_DFL);
  ::raise(sig); // delivered as the handler returns: the process ends as the signal would end it
  errno = saved_errno;
}

void on_stop(int) {
  const int saved_errno = errno;
  unshow();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP); // stopped here until SIGCONT
  sigprocmask(SIG_BLOCK, &set, nullptr);
  struct sigaction a {};
  a.sa_handler = on_stop;
  sigaction(SIGTSTP, &a, nullptr);
  if (g.held) show();
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  if (g.held) show();
  g.redraw = 1;
  errno = saved_errno;
}

void on_resize(int) { g.redraw = 1; }

void handle(int sig, void (*handler)(int), struct sigaction& old) {
  struct sigaction a {};
  a.sa_handler = handler;
  sigemptyset(&a.sa_mask);
  sigaction(sig, &a, &old);
  // A signal the process was started ignoring stays ignored.
  if (old.sa_handler == SIG_IGN) sigaction(sig, &old, nullptr);
}

void at_exit() { give_back(); }

} // namespace

bool hold(std::string& why) {
  if (g.held) give_back();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    // TRANSLATORS: Why the screen cannot be shown in the terminal; ends "no display: %s".
    why = _("standard input and output are not a terminal");
    return false;
  }
  std::FILE* kept = std::tmpfile();
  if (!kept || tcgetattr(STDIN_FILENO, &g.saved) != 0) {
    // TRANSLATORS: Why the screen cannot be shown in the terminal, with the system's reason; ends
    // "no display: %s".
    why = formatted(_("the terminal cannot be taken (%s)"), std::strerror(errno));
    if (kept) std::fclose(kept);
    return false;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  g.kept = fcntl(fileno(kept), F_DUPFD_CLOEXEC, 3);
  std::fclose(kept);
  g.tty = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  dup2(g.kept, STDOUT_FILENO);
  // A line on standard error would land on the screen and go with it: kept with the output, in
  // the order they came, unless it goes elsewhere.
  struct stat out {
  }, err{};
  if (fstat(g.tty, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 && S_ISCHR(err.st_mode) &&
      err.st_rdev == out.st_rdev) {
    g.err = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g.err >= 0) dup2(g.kept, STDERR_FILENO);
  }
  static bool registered = false;
  if (!registered) registered = std::atexit(at_exit) == 0;
  g.held = 1;
  for (size_t i = 0; i < kEnding.size(); ++i)
    handle(kEnding[i], on_ending, g.ending[i]);
  handle(SIGTSTP, on_stop, g.stop);
  handle(SIGCONT, on_continue, g.cont);
  handle(SIGWINCH, on_resize, g.winch);
  show();
  return true;
}

int screen_fd() { return g.tty; }

void write_screen(const char* data, size_t size) { write_all(g.tty, data, size); }

void give_back() {
  if (!g.held) return;
  g.held = 0;
  unshow();
  for (size_t i = 0; i < kEnding.size(); ++i)
    sigaction(kEnding[i], &g.ending[i], nullptr);
  sigaction(SIGTSTP, &g.stop, nullptr);
  sigaction(SIGCONT, &g.cont, nullptr);
  sigaction(SIGWINCH, &g.winch, nullptr);
  // What the process wrote meanwhile, as it would have appeared.
  dup2(g.tty, STDOUT_FILENO);
  if (g.err >= 0) {
    dup2(g.err, STDERR_FILENO);
    ::close(g.err);
    g.err = -1;
  }
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t n = pread(g.kept, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    write_all(STDOUT_FILENO, buffer, size_t(n));
    at += n;
  }
  ::close(g.kept);
  ::close(g.tty);
  g.kept = g.tty = -1;
}

bool redraw_wanted() {
  const bool wanted = g.redraw != 0;
  g.redraw = 0;
  return wanted;
}

} // namespace vpc::terminal
