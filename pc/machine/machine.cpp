#include "machine/machine.h"

#include "devices/processes.h"
#include "displays/display.h"
#include "displays/frame.h"
#include "failures/cause.h"
#include "files/folder_path.h"
#include "files/outputs.h"
#include "machine/shielded.h"
#include "messages/error_line.h"
#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"
#include "platform.h"
#include "qj/qj.h"
#include "screen_text/text_lines.h"

#include <new>

namespace vpc {
namespace {

Machine* g_machine = nullptr;

// Said without building anything: error_line writes a line this short without allocating.
constexpr const char* kOutOfMemoryLine = N_("out of memory; the run was stopped where it was");
constexpr const char* kStackLine =
    // TRANSLATORS: The program nested its calls (a box opened from a box...) until its stack was
    // nearly full.
    N_("the program's stack ran out; the run was stopped where it was");

// Stack kept free below a key read, for the deepest path under one: the screen drawn with the
// fonts, a snapshot written, the run powered off and unwound. A whole saving run fits in 20 KiB,
// in a window under Xvfb in 24 (doc/benchmarks.md); the rest is for a desktop's GPU drivers.
constexpr std::size_t kStackRoom = 256 * 1024;

std::unique_ptr<Display> make_display(const Settings& s, const ScreenText& text,
                                      std::function<std::string()> title) {
  switch (s.display) {
  case DisplayKind::headless: return make_headless_display();
  case DisplayKind::terminal: return platform::make_terminal(text, s.terminal);
  case DisplayKind::window: break;
  }
  if (platform::terminal_instead_of_window()) {
    // TRANSLATORS: Said once at start when there is no desktop but a terminal.
    error_line(_("no desktop to open a window on: the screen is shown in this terminal "
                 "(VPC_DISPLAY=terminal); VPC_DISPLAY=headless runs without one"));
    return platform::make_terminal(text, s.terminal);
  }
  return platform::make_window(s.scale, std::move(title));
}

// The key script, parsed, once the platform has had its say on the settings and the script and
// every output they name is known to spare the kept files: checked before the console log is
// opened, which would empty its file.
std::vector<ScriptItem> checked_script(const Settings& s, const OutputGuard& outputs) {
  std::vector<ScriptItem> script = parse_key_script(s.keys);
  platform::refuse_unsupported(s, script);
  check_outputs(outputs, s, script);
  return script;
}

// The console log the settings ask for, opened for the console; null when none is asked for.
std::FILE* console_log(const Settings& s, const OutputGuard& outputs) {
  if (!s.console_log) return nullptr;
  const Result<std::FILE*> log = outputs.open(*s.console_log);
  if (!log)
    // TRANSLATORS: The path, quoted, and why ("Permission denied"...).
    throw SettingsError(
        formatted(_("VPC_CONSOLE_LOG=%s cannot be written: %s; use a writable path"),
                  quote(*s.console_log).c_str(), cause(log.failure()).c_str()));
  return *log;
}

// A snapshot asked for at a key is named for whoever named the lines ("typovarn-PID-N.png").
std::string snapshot_stem() {
  const std::string_view name = line_name();
  return std::string(name.empty() ? "snapshot" : name) + "-";
}

} // namespace

Machine* current_machine() { return g_machine; }

Machine::Machine(Settings s, int out_fd) : Machine(std::move(s), out_fd, nullptr) {}

Machine::Machine(Settings s, int out_fd, std::unique_ptr<Display> d)
    : yield(platform::yield), settings(std::move(s)),
      disk(settings.disk_folder ? Result<Folder>(settings.disk_folder)
                                : open_folder(settings.disk_root),
           platform::make_commit_hook()),
      outputs(disk, settings.kept), script(checked_script(settings, outputs)),
      display(d ? std::move(d)
                : make_display(settings, screen_text, [this] { return window_title(); })),
      graphics(
          vga, settings.adapter,
          [this](int w, int h, std::string& why) {
            if (display->open(w, h, why)) return true;
            // TRANSLATORS: Why no window could be opened ("neither DISPLAY nor WAYLAND_DISPLAY
            // is set"...).
            error_line(
                formatted(_("no display: %s; set DISPLAY to a desktop's, or run "
                            "headless with a key script (VPC_DISPLAY=headless VPC_KEYS=...)"),
                          why.c_str()));
            return false;
          },
          [this] {
            last_outputs();
            display->close();
            vga.set_mode(0, 0);
            screen_text.clear(0, 0);
          }),
      bitmap16(Bitmap16::Sources::under(settings.font_root)), cells(vga, bitmap16), bios(cells),
      host(memory, settings.host, settings.qj),
      qj(settings.qj ? std::make_unique<qj::SpecialDisplay>(
                           vga, settings.fontmap, settings.font_root, settings.start_glyphs)
                     : nullptr),
      console(out_fd, platform::start_console_output(out_fd), console_log(settings, outputs),
              [this](std::string_view seq) {
                if (qj && vga.graphics()) qj->draw(seq);
              }),
      processes(platform::make_process_backend(settings.comspec, disk.folder())) {
  graphics.record_text_in(&screen_text);
  cells.record_text_in(&screen_text);
  if (qj) qj->record_text_in(&screen_text);
  // Whatever a stream left open by an earlier machine held is not this run's.
  forget_held();
  vga.attach(ports);
  g_machine = this;
}

Machine::~Machine() {
  if (g_machine == this) g_machine = nullptr;
}

void Machine::interrupt(int number, Regs& r) {
  switch (number) {
  case VideoBios::kInterrupt: bios.call(r); break;
  case korva::Host::kInterrupt:
    // Without the host the vector is empty and the call returns at once.
    if (host.resident()) host.interrupt79(r);
    break;
  default: break;
  }
}

int Machine::read_key_byte() {
  // The program nests as deep as its keys take it; the run stops while there is room to end it.
  if (platform::stack_left() < kStackRoom) {
    stop_ = Stop::stack;
    end_run(int(ExitStatus::failed));
  }
  // The program is about to wait for a key: show the screen as it stands, scripted keys or not.
  if (!keyboard.ready() && display->interactive()) display->present(vga);
  while (!keyboard.ready()) {
    if (script_position < script.size()) {
      const ScriptItem& item = script[script_position++];
      if (!item.snapshot.empty())
        requested_snapshot(item.snapshot);
      else if (!item.screen_text.empty())
        requested_screen_text(item.screen_text);
      else
        keyboard.push(item.key);
      continue;
    }
    if (feed && feed(keyboard)) continue;
    if (!display->interactive()) {
      error_line(_("the key script ran out while the program waited for a key"));
      end_run(int(ExitStatus::keys_ran_out));
    }
    switch (display->poll(vga, keyboard)) {
    case DisplayEvent::closed: end_run(0);
    case DisplayEvent::lost:
      display_lost_ = true;
      // TRANSLATORS: How the window was lost ("the connection to the X server broke"...).
      error_line(formatted(_("the window was lost (%s); the run was stopped where it was"),
                           display->why_lost().c_str()));
      end_run(int(ExitStatus::failed));
    case DisplayEvent::snapshot: {
      // Asked for at a key, so its place is told in full.
      const std::string path =
          in_folder(current_folder(), snapshot_stem() + std::to_string(platform::process_id()) +
                                          "-" + std::to_string(++snapshots_taken_) + ".png");
      // TRANSLATORS: Ctrl+F5 in the window: the snapshot's full path.
      if (snapshot(path)) error_line(formatted(_("snapshot written to %s"), escaped(path).c_str()));
      break;
    }
    case DisplayEvent::none:
      if (!keyboard.ready()) yield();
      break;
    }
  }
  return *keyboard.next_byte();
}

bool Machine::write_output(const std::string& path, const char* failed,
                           const std::function<Result<void>(std::FILE*)>& write) {
  Result<void> written =
      Failure{.step = Step::encode,
              // TRANSLATORS: Why a snapshot or the screen's text was not written.
              .words = _("the screen is not in a graphics mode")};
  if (vga.graphics()) {
    // Checked at power-on too; again on the file opened, as the folder may have changed since.
    const Result<std::FILE*> file = outputs.open(path);
    written = file ? write(*file) : Result<void>(file.failure());
    if (file && std::fclose(*file) != 0 && written) written = errno_failure(Step::close);
  }
  if (written) return true;
  error_line(formatted(failed, escaped(path).c_str(), cause(written.failure()).c_str()));
  return false;
}

bool Machine::snapshot(const std::string& path) {
  // TRANSLATORS: The path, and why ("the screen is not in a graphics mode" or the system's
  // reason).
  return write_output(path, _("no snapshot written to %s: %s"), [this](std::FILE* file) {
    return platform::write_snapshot(frame_of(vga), file);
  });
}

bool Machine::write_screen_text(const std::string& path) {
  // TRANSLATORS: The path, and why ("the screen is not in a graphics mode" or the system's
  // reason).
  return write_output(path, _("no screen text written to %s: %s"),
                      [this](std::FILE* file) -> Result<void> {
                        const std::string lines = text_lines(screen_text.runs());
                        if (std::fwrite(lines.data(), 1, lines.size(), file) != lines.size())
                          return errno_failure(Step::write);
                        return {};
                      });
}

void Machine::requested_snapshot(const std::string& path) {
  if (!snapshot(path)) requested_output_failed_ = true;
}

void Machine::requested_screen_text(const std::string& path) {
  if (!write_screen_text(path)) requested_output_failed_ = true;
}

void Machine::last_outputs() {
  if (settings.snapshot) requested_snapshot(*settings.snapshot);
  if (settings.screen_text) requested_screen_text(*settings.screen_text);
}

RunReport Machine::report(int status) const {
  RunReport r;
  r.status = status;
  r.host = settings.host;
  r.qj = settings.qj;
  r.adapter = settings.adapter;
  r.graphics_tried = graphics.start_tried();
  r.display_failed = r.graphics_tried && !graphics.running() && !graphics.failure().empty();
  r.display_lost = display_lost_;
  r.folder = settings.disk_root;
  r.disk_failure = disk.last_failure();
  if (const auto opened = disk.last_opened()) {
    r.opened = opened->name;
    r.opened_size = opened->size;
  }
  r.interpreter_error = processes->last_failure();
  r.comspec = settings.comspec;
  return r;
}

std::string Machine::window_title() const {
  return hooks.title ? hooks.title(report(0)) : std::string(line_name());
}

void Machine::say_stop() {
  stop_said_ = true;
  error_line(_(stop_ == Stop::stack ? kStackLine : kOutOfMemoryLine));
}

int Machine::power_off(int status) {
  if (powered_off_) return exit_status_;
  powered_off_ = true;
  try {
    exit_status_ = shut_down(status);
  } catch (const std::bad_alloc&) {
    // Memory ran out while the run ended: it ends all the same, with one line that says why.
    if (stop_ == Stop::none) stop_ = Stop::out_of_memory;
    display->close();
    if (!stop_said_) say_stop();
    exit_status_ = int(ExitStatus::failed);
  }
  return exit_status_;
}

int Machine::shut_down(int status) {
  console.flush();
  if (graphics.running()) {
    last_outputs();
    display->close();
  }
  if (stop_ != Stop::none)
    say_stop();
  else if (hooks.diagnose)
    if (const auto line = hooks.diagnose(report(status))) error_line(*line);
  bool output_failed = requested_output_failed_;
  if (const auto& failed = console.log_failure()) {
    // TRANSLATORS: The path, quoted, and the system's reason.
    error_line(formatted(_("the console log %s could not be written: %s"),
                         quote(*settings.console_log).c_str(), cause(*failed).c_str()));
    output_failed = true;
  }
  // An output asked for is part of what the run was to do; the program's own failures come first.
  return output_failed && status == 0 ? int(ExitStatus::snapshot_failed) : status;
}

void Machine::end_run(int status) { platform::end_run(power_off(status)); }

int vpc_power_on(const std::function<Settings()>& settings, int out_fd,
                 std::unique_ptr<Machine>& machine) {
  try {
    machine = std::make_unique<Machine>(settings(), out_fd);
    return 0;
  } catch (const ScriptError& e) {
    // TRANSLATORS: A refused key script: why.
    error_line(formatted(_("VPC_KEYS: %s"), e.what()));
  } catch (const SettingsError& e) {
    error_line(e.what());
  } catch (const std::bad_alloc&) {
    error_line(_(kOutOfMemoryLine));
    return int(ExitStatus::failed);
  }
  return int(ExitStatus::refused);
}

int run_machine(const std::function<Settings()>& settings, int (*program)(), int out_fd,
                LaunchHooks hooks) {
  std::unique_ptr<Machine> m;
  if (const int refused = vpc_power_on(settings, out_fd, m)) return refused;
  m->hooks = std::move(hooks);
  int status = 0;
  try {
    status = program();
    // The program may end without calling in again after a callback held an exception.
    rethrow_held();
  } catch (const PowerOff& off) {
    status = off.status;
  } catch (const std::bad_alloc&) {
    // Unwound, the memory is back, enough for the line.
    m->out_of_memory();
    status = int(ExitStatus::failed);
  }
  return m->power_off(status);
}

} // namespace vpc
