// The machine's own output files (snapshots, the console log, the screen's text): never landing on
// a file the settings keep, whatever name or link leads there, nor made under a name the disk would
// find as one of them, nor made through a link, and never waiting on a FIFO. An output is told
// apart on the descriptor it got, before anything in it is emptied, so a link put in its place
// after a check leads nowhere it should not.
#pragma once

#include "devices/disk.h"
#include "failures/failure.h"
#include "settings/keyscript.h"
#include "settings/settings.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace vpc {

class OutputGuard {
public:
  // KEPT: names in DISK's folder, found there as the disk finds names.
  OutputGuard(const Disk& disk, std::vector<std::string> kept);

  // Why writing PATH would be refused, said after SETTING ("VPC_SNAPSHOT='x.png'"), as far as can
  // be told without opening it: thrown as a SettingsError, before anything runs.
  void check(const std::string& setting, const std::string& path) const;

  // PATH opened to be written from its start: an existing file emptied once it is known to be no
  // kept one, else a new file made (never through a link). The caller closes it.
  Result<std::FILE*> open(const std::string& path) const;

private:
  enum class Refusal { none, kept, dangling };
  // Why the entry NAME of the folder open as DIR may not be written; KEPT names the kept file.
  Refusal refusal(int dir, const std::string& name, std::string& kept) const;
  // The kept name whose file is ID; empty when none is.
  std::string kept_as(const FileIdentity& id) const;
  // The kept name a new entry NAME in the folder open as DIR would be found under; empty: none.
  std::string kept_name(int dir, const std::string& name) const;
  std::string says(Refusal refusal, const std::string& kept) const;

  const Disk& disk_;
  std::vector<std::string> kept_;
};

// Throws SettingsError for the first output the settings or SCRIPT name that GUARD refuses.
void check_outputs(const OutputGuard& guard, const Settings& settings,
                   std::span<const ScriptItem> script);

} // namespace vpc
