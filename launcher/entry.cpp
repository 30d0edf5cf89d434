#include "launcher/entry.h"

#include "launcher/command_line.h"
#include "launcher/diagnosis.h"
#include "launcher/show.h"
#include "launcher/window_title.h"
#include "pc/messages/error_line.h"
#include "pc/messages/translation.h"
#include "pc/pc.h"
#include "pc/platform.h"
#include "pc/run_machine.h"
#include "pc/settings/settings.h"

#include <cstdio>

namespace launcher {
namespace {

// TEXT on standard output, there at once.
int print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

} // namespace

int run(int argc, const char* const* argv, int (*program)(),
        const vpc::PrebuiltTable& start_glyphs) {
  // No line can be told safely without them, nor any file opened: one might take their place.
  if (!vpc::platform::open_standard_descriptors()) return int(vpc::ExitStatus::failed);
  // After them, as it opens the catalogue; before any line is made. Character classes stay the C
  // locale's, so ZEL.COM's name is matched the same under every language.
  vpc::start_translations(TYPOVARN_TEXT_DOMAIN);
  // The machine's lines and the launcher's own say whose they are, where the build names them.
  vpc::name_lines(TYPOVARN_LINE_NAME);
  const CommandLine line = parse_command_line({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (line.action) {
  case CommandLine::Action::help: return print(help_text());
  case CommandLine::Action::version: return print(version_text());
  case CommandLine::Action::refuse:
    vpc::error_line(line.message);
    return int(vpc::ExitStatus::refused);
  case CommandLine::Action::show: return show(line);
  case CommandLine::Action::run: break;
  }
  // Past a file-size limit a write fails, which the save reports, instead of the PC being killed
  // halfway through it without a word.
  vpc::platform::keep_writes_past_size_limits();
  return vpc::run_machine(
      [&] {
        vpc::Settings s = vpc::read_settings_from_environment();
        // The folder is the PC's disk, where the program and the command it runs (F3) start.
        s.disk_root = line.folder;
        s.disk_folder = line.opened;
        s.kept.push_back(kProgramFile);
        s.start_glyphs = &start_glyphs;
        return s;
      },
      program, 1, {.title = window_title, .diagnose = diagnose});
}

} // namespace launcher
