#include "machine.h"

#include "command_line.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace vpc {
namespace {

Machine* g_machine = nullptr;

std::unique_ptr<Display> make_display(const Settings& s, std::function<void()> snap,
                                      std::function<std::string()> title) {
  if (s.display == DisplayKind::headless) return make_headless_display();
  return make_window_display(s, std::move(snap), std::move(title));
}

} // namespace

Machine* current_machine() { return g_machine; }

Machine::Machine(Settings s, int out_fd)
    : settings(std::move(s)), script(parse_key_script(settings.keys)),
      display(make_display(
          settings,
          [this] {
            // Asked for at a key, so its place is told in full.
            const std::filesystem::path path =
                std::filesystem::absolute("typovarn-" + std::to_string(getpid()) + "-" +
                                          std::to_string(++snapshots_taken_) + ".png");
            if (snapshot(path))
              std::cerr << "typovarn: snapshot written to " << path.string() << "\n";
          },
          [this] { return window_title(); })),
      graphics(
          vga, settings.adapter,
          [this](int w, int h, std::string& why) {
            if (display->open(w, h, why)) return true;
            std::cerr << "typovarn: no display: " << why
                      << "; set DISPLAY to a desktop's, or run headless with a key script "
                         "(VPC_DISPLAY=headless VPC_KEYS=...)\n";
            return false;
          },
          [this] {
            if (settings.snapshot) requested_snapshot(*settings.snapshot);
            display->close();
            vga.set_mode(0, 0);
          }),
      cells(vga, bitmap16), bios(cells), host(memory, settings.host, settings.qj),
      qj(settings.qj ? std::make_unique<qj::SpecialDisplay>(vga, settings.fontmap) : nullptr),
      console(out_fd, settings.console_log ? &*settings.console_log : nullptr,
              [this](std::string_view seq) {
                if (qj && vga.graphics()) qj->draw(seq);
              }) {
  if (console.log_failed())
    throw SettingsError("VPC_CONSOLE_LOG='" + *settings.console_log +
                        "' cannot be written; use a writable path");
  // DOS keeps the interpreter's name in COMSPEC; give the machine one when the host has none.
  setenv("COMSPEC", "/bin/sh", 0);
  g_machine = this;
}

Machine::~Machine() {
  if (g_machine == this) g_machine = nullptr;
}

void Machine::interrupt(int number, Regs& r) {
  switch (number) {
  case 0x10: bios.call(r); break;
  case 0x79:
    // Without the host the vector is empty and the call returns at once.
    if (host.resident()) host.interrupt79(r);
    break;
  default: break;
  }
}

int Machine::read_key_byte() {
  // The program is about to wait for a key: show the screen as it stands, scripted keys or not.
  if (!keyboard.ready() && display->interactive()) display->present(vga);
  while (!keyboard.ready()) {
    if (script_position < script.size()) {
      const ScriptItem& item = script[script_position++];
      if (item.snapshot.empty())
        keyboard.push(item.key);
      else
        requested_snapshot(item.snapshot);
      continue;
    }
    if (feed && feed(keyboard)) continue;
    if (!display->interactive()) {
      std::cerr << "typovarn: the key script ran out while the program waited for a key\n";
      throw PowerOff{3};
    }
    display->wait_for_keys(vga, keyboard);
  }
  return *keyboard.next_byte();
}

bool Machine::snapshot(const std::string& path) {
  std::string why;
  if (!write_snapshot(vga, path, why)) {
    std::cerr << "typovarn: no snapshot written to " << path << ": " << why << "\n";
    return false;
  }
  return true;
}

void Machine::requested_snapshot(const std::string& path) {
  if (!snapshot(path)) requested_snapshot_failed_ = true;
}

std::string Machine::window_title() const { return "typovarn"; }

int Machine::power_off(int status) {
  if (powered_off_) return status;
  powered_off_ = true;
  console.flush();
  if (graphics.running()) {
    if (settings.snapshot) requested_snapshot(*settings.snapshot);
    display->close();
  }
  // A snapshot asked for is part of what the run was to do; the program's own failures come first.
  if (requested_snapshot_failed_ && status == 0) return kSnapshotFailed;
  return status;
}

int run_machine(const std::function<Settings()>& settings, int (*program)(), int out_fd) {
  std::unique_ptr<Machine> m;
  try {
    m = std::make_unique<Machine>(settings(), out_fd);
  } catch (const ScriptError& e) {
    std::cerr << "typovarn: VPC_KEYS: " << e.what() << "\n";
    return 2;
  } catch (const SettingsError& e) {
    std::cerr << "typovarn: " << e.what() << "\n";
    return 2;
  }
  int status = 0;
  try {
    status = program();
  } catch (const PowerOff& off) {
    status = off.status;
  }
  return m->power_off(status);
}

int run(int argc, const char* const* argv, int (*program)()) {
  const CommandLine line = parse_command_line({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (line.action) {
  case CommandLine::Action::help: std::cout << help_text() << std::flush; return 0;
  case CommandLine::Action::version: std::cout << version_text() << std::flush; return 0;
  case CommandLine::Action::refuse: std::cerr << line.message << "\n"; return 2;
  case CommandLine::Action::run: break;
  }
  return run_machine(
      [&] {
        Settings s = read_settings_from_environment();
        s.folder = line.folder;
        return s;
      },
      program);
}

} // namespace vpc
