#include "launcher/command_line.h"

#include "pc/files/folder_path.h"
#include "pc/messages/formatted.h"
#include "pc/messages/quoted.h"
#include "pc/messages/translation.h"
#include "pc/pc.h"
#include "pc/platform.h"
#include "pc/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <vector>

#ifndef TYPOVARN_VERSION
#error "TYPOVARN_VERSION is set by the build from the project's version"
#endif

namespace launcher {
using vpc::_;
using vpc::escaped_list;
using vpc::formatted;
using vpc::quote;
namespace {

// TRANSLATORS: The usage line ends every refusal of the command line.
constexpr const char* kUsage =
    vpc::N_("usage: typovarn [FOLDER | FOLDER/ZEL.COM], or typovarn --help");

// The width --help keeps to, in both languages, as its translators are asked to.
constexpr size_t kHelpColumns = 80;

CommandLine refuse(const std::string& why) {
  CommandLine c;
  c.action = CommandLine::Action::refuse;
  // TRANSLATORS: A refused command line: the reason, then the usage line.
  c.message = formatted(_("%s; %s"), why.c_str(), _(kUsage));
  return c;
}

// The entries of the folder open as FOLDER whose names are ZEL.COM but for case, as DOS looks the
// name up.
std::vector<std::string> zel_spellings(int folder) {
  vpc::Result<std::vector<std::string>> names = vpc::platform::folder_names(folder);
  if (!names) return {};
  std::erase_if(
      *names, [](const std::string& name) { return strcasecmp(name.c_str(), kProgramFile) != 0; });
  std::sort(names->begin(), names->end());
  return *names;
}

// TRANSLATORS: The argument, quoted, then the system's reason (strerror).
CommandLine unusable(const std::string& arg, int error) {
  return refuse(formatted(_("%s cannot be used: %s"), quote(arg).c_str(), std::strerror(error)));
}

// PATH as the kernel resolves it: no part of it is taken away as text, so "link/.." is the folder
// above the one the link leads to, and a relative PATH is never made absolute.
CommandLine take_path(const std::string& arg) {
  const vpc::Result<vpc::platform::FileStatus> st = vpc::platform::status_of(arg);
  if (!st) return unusable(arg, st.failure().error);
  CommandLine c;
  std::string name;
  c.folder = arg;
  if (st->kind != vpc::FileKind::folder) {
    size_t start = arg.size(); // of the last name
    while (start > 0 && !vpc::platform::is_separator(arg[start - 1]))
      --start;
    name = arg.substr(start);
    // Its folder without the separator, but for a root's ("/", "C:\\"), which is the root.
    c.folder = start == 0 ? "." : arg.substr(0, start - 1);
    if (c.folder.empty() || c.folder.back() == ':') c.folder = arg.substr(0, start);
    if (strcasecmp(name.c_str(), kProgramFile) != 0)
      return refuse(
          formatted(_("%s is neither a folder nor a file named ZEL.COM"), quote(arg).c_str()));
  }
  const vpc::Result<vpc::Folder> folder = vpc::open_folder(c.folder);
  if (!folder) return unusable(arg, folder.failure().error);
  c.opened = *folder;
  // The program opens ZEL.COM by that exact name first, else the one name that matches but for
  // case: another spelling beside it would leave the named file alone.
  if (!name.empty() && name != kProgramFile) {
    const std::vector<std::string> names = zel_spellings(c.opened->get());
    if (names.size() > 1) {
      const bool exact = std::find(names.begin(), names.end(), kProgramFile) != names.end();
      const std::string all = escaped_list(names);
      // TRANSLATORS: The argument, how many spellings of ZEL.COM its folder holds, their list.
      return refuse(formatted(exact
                                  ? _("%s is one of %zu names for ZEL.COM in its folder (%s), and "
                                      "the program would open ZEL.COM")
                                  : _("%s is one of %zu names for ZEL.COM in its folder (%s), and "
                                      "the program would open none of them"),
                              quote(arg).c_str(), names.size(), all.c_str()));
    }
  }
  return c;
}

// No PATH: the current folder.
CommandLine here() {
  CommandLine c;
  const vpc::Result<vpc::Folder> folder = vpc::open_folder(".");
  if (!folder) return unusable(".", folder.failure().error);
  c.opened = *folder;
  c.folder = vpc::current_folder();
  return c;
}

} // namespace

CommandLine parse_command_line(std::span<const char* const> args) {
  std::vector<std::string> paths;
  bool options = true, show = false, json = false;
  for (const char* a : args) {
    const std::string arg = a;
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && (arg == "--help" || arg == "-h"))
      return {CommandLine::Action::help, {}, {}, {}, false};
    if (options && arg == "--version") return {CommandLine::Action::version, {}, {}, {}, false};
    if (options && (arg == "--show" || arg == "--json")) {
      (arg == "--show" ? show : json) = true;
      continue;
    }
    if (options && arg.size() > 1 && arg[0] == '-')
      return refuse(formatted(_("unknown option %s"), quote(arg).c_str()));
    paths.push_back(arg);
  }
  if (json && !show) return refuse(_("--json goes with --show"));
  if (paths.size() > 1)
    // TRANSLATORS: The number of paths given (more than one), the first two.
    return refuse(formatted(paths.size() > 2
                                ? _("one PATH at most, but %zu were given (%s, %s, ...)")
                                : _("one PATH at most, but %zu were given (%s, %s)"),
                            paths.size(), quote(paths[0]).c_str(), quote(paths[1]).c_str()));
  if (!paths.empty() && paths[0].empty()) return refuse(_("an empty PATH"));
  CommandLine line = paths.empty() ? here() : take_path(paths[0]);
  if (show && line.action == CommandLine::Action::run) {
    line.action = CommandLine::Action::show;
    line.json = json;
  }
  return line;
}

std::string help_text() {
  const auto status = [](vpc::ExitStatus s) { return int(s); };
  // TRANSLATORS: The text of --help: the record's first and last byte, the settings' lines, then
  // the exit statuses. Keep the lines within 80 columns (a hanzi takes two) and the key table's
  // columns lined up.
  return formatted(_(R"(Usage: typovarn [FOLDER | FOLDER/ZEL.COM]
       typovarn --show [--json] [FOLDER | FOLDER/ZEL.COM]
       typovarn --help | --version

Chooses, for each of the four typefaces of the ZEL word processor, the font
library of the KORVA host system, and saves the choice in ZEL.COM (its bytes
%d to %d). The program runs in FOLDER, or in the folder of the ZEL.COM given
(named so in any case); without a PATH, in the current folder. --show prints
the four choices the file holds, a typeface a line, and changes nothing; with
--json, as one line of JSON.

Keys:  Up Down Home End  choose
       Tab Enter Right   to the font list
       Tab Enter Left    take the font
       Esc               back, or quit without saving
       F1 About   F2 save and quit   F3 save and run zel   F4 quit
       In the window: Alt+Enter fullscreen, Ctrl+F5 snapshot. Without a desktop,
       in a terminal, the screen is shown in the terminal (VPC_DISPLAY).

Settings, from the environment (values in any case):
%s
  COMSPEC (the interpreter F3 runs zel with)

Exit status: %d done; %d an argument, setting or key script refused; %d the key
script ran out; %d a snapshot, console log or screen text asked for was not
written; %d a failed start or save, a file --show cannot read, the window lost,
or memory or the program's stack ran out.

The manual: man typovarn; also /usr/share/doc/typovarn/README.md.
)"),
                   CFGPOS, CFGPOS + CFGLEN - 1, vpc::settings_usage("  ", kHelpColumns).c_str(),
                   status(vpc::ExitStatus::done), status(vpc::ExitStatus::refused),
                   status(vpc::ExitStatus::keys_ran_out), status(vpc::ExitStatus::snapshot_failed),
                   status(vpc::ExitStatus::failed));
}

std::string version_text() { return std::string("typovarn ") + TYPOVARN_VERSION + "\n"; }

} // namespace launcher
