#include "machine.h"

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace vpc {
namespace {

Machine* g_machine = nullptr;

std::unique_ptr<Display> make_display(const Settings& s) {
  if (s.display == DisplayKind::headless) return make_headless_display();
  return make_window_display(s);
}

} // namespace

Machine* current_machine() { return g_machine; }

Machine::Machine(Settings s, int out_fd) : Machine(s, out_fd, make_display(s)) {}

Machine::Machine(Settings s, int out_fd, std::unique_ptr<Display> d)
    : settings(std::move(s)), script(parse_key_script(settings.keys)), display(std::move(d)),
      graphics(
          vga, settings.adapter,
          [this](int w, int h, std::string& why) {
            if (display->open(w, h, why)) return true;
            std::cerr << "typovarn: no display: " << why
                      << "; VPC_DISPLAY=headless runs without a window\n";
            return false;
          },
          [this] {
            if (settings.snapshot) snapshot(*settings.snapshot);
            display->close();
            vga.set_mode(0, 0);
          }),
      bitmap16(Bitmap16::Sources::under(settings.font_root)), cells(vga, bitmap16), bios(cells),
      host(memory, settings.host, settings.qj),
      qj(settings.qj
             ? std::make_unique<qj::SpecialDisplay>(vga, settings.fontmap, settings.font_root)
             : nullptr),
      console(out_fd, settings.console_log ? &*settings.console_log : nullptr,
              [this](std::string_view seq) {
                if (qj && vga.graphics()) qj->draw(seq);
              }),
      disk(settings.disk_root, make_commit_hook()), processes(make_process_backend(settings)) {
  if (console.log_failed())
    throw SettingsError("VPC_CONSOLE_LOG='" + *settings.console_log +
                        "' cannot be written; use a writable path");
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

void Machine::port_write(uint16_t port, uint8_t value) {
  switch (port) {
  case 0x3C8: // DAC write index
  case 0x3C9: // DAC data
    vga.port_write(port, value);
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
        snapshot(item.snapshot);
      continue;
    }
    if (feed && feed(keyboard)) continue;
    if (!display->interactive()) {
      std::cerr << "typovarn: the key script ran out while the program waited for a key\n";
      end_run(3);
    }
    switch (display->poll(vga, keyboard)) {
    case DisplayEvent::closed: end_run(0);
    case DisplayEvent::snapshot:
      snapshot("typovarn-" + std::to_string(getpid()) + "-" + std::to_string(++snapshots_taken_) +
               ".png");
      break;
    case DisplayEvent::none:
      if (!keyboard.ready()) yield();
      break;
    }
  }
  return *keyboard.next_byte();
}

void Machine::snapshot(const std::string& path) {
  std::string why;
  if (!write_snapshot(vga, path, why))
    std::cerr << "typovarn: no snapshot written to " << path << ": " << why << "\n";
  else if (display->interactive())
    std::cerr << "typovarn: snapshot written to " << path << "\n";
}

int Machine::power_off(int status) {
  if (powered_off_) return status;
  powered_off_ = true;
  console.flush();
  if (graphics.running()) {
    if (settings.snapshot) snapshot(*settings.snapshot);
    display->close();
  }
  return status;
}

void Machine::end_run(int status) {
  power_off(status);
  platform::end_run(status);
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

int run(int (*program)()) { return run_machine(read_settings_from_environment, program); }

} // namespace vpc
