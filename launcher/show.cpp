#include "launcher/show.h"

#include "launcher/choices.h"
#include "launcher/diagnosis.h"
#include "pc/devices/console.h"
#include "pc/messages/formatted.h"
#include "pc/messages/json_quoted.h"
#include "pc/messages/translation.h"
#include "pc/pc.h"
#include "pc/platform.h"
#include "pc/run_machine.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace launcher {
namespace {

using vpc::_;

// The typefaces' names beside their hanzi, in the style list's order.
constexpr const char* kNames[4] = {
    // TRANSLATORS: The names of the four typefaces beside their hanzi (宋, 仿, 黑, 楷) in
    // --show's lines.
    vpc::N_("Song"), vpc::N_("Fangsong"), vpc::N_("Hei"), vpc::N_("Kai")};

// The record's bytes as the file holds them.
unsigned char g_record[CFGLEN];

// The program's part of the show: its catalogue, and the record read as start-up reads it.
int read_record() {
  FILLMENUS();
  std::strcpy(NAME, kProgramFile);
  FP = vpc::dos_fopen(NAME, "rb");
  if (FP == nullptr) return int(vpc::ExitStatus::failed);
  const bool read = READCFG() && vpc::dos_read_at(FP, CFGPOS, g_record, CFGLEN) == CFGLEN;
  std::fclose(FP);
  FP = nullptr;
  return read ? 0 : int(vpc::ExitStatus::failed);
}

// The program's GB2312 TEXT, spaces around it left out, in ENCODING.
std::string in(vpc::OutputEncoding encoding, const char* text) {
  return vpc::console_text(encoding, trimmed(text));
}

// The file byte of SLOT.
int offset_of(int slot) {
  for (int k = 0; k < CFGLEN; ++k)
    if (SLOTOF[k] == slot) return k;
  return 0;
}

// The program's names as the console writes the program's text for the reader of standard
// output; the rest is the catalogue's, in the user's codeset already.
std::string lines() {
  const vpc::OutputEncoding encoding = vpc::platform::start_console_output(1);
  std::string out;
  for (int slot = 0; slot < CFGLEN; ++slot)
    // TRANSLATORS: One line of --show: a typeface's hanzi, its name, and the font library it
    // uses as the program's font list names it ("宋 (Song): 宋体简 00").
    out += vpc::formatted(_("%s (%s): %s"), in(encoding, MAINMENU.STR[slot]).c_str(),
                          _(kNames[slot]), in(encoding, SUBMENU.STR[MAINMENU.FONT[slot]]).c_str()) +
           "\n";
  return out;
}

std::string json() {
  std::string out = "{\"typefaces\":[";
  for (int slot = 0; slot < CFGLEN; ++slot) {
    const int k = offset_of(slot);
    out += std::string(slot ? "," : "") + "{" +
           choice_fields(slot, ",\"name\":" + vpc::json_quoted(kNames[slot]) +
                                   ",\"offset\":" + std::to_string(CFGPOS + k) +
                                   ",\"byte\":" + std::to_string(g_record[k])) +
           "}";
  }
  return out + "]}\n";
}

} // namespace

int show(const CommandLine& line) {
  const int status = vpc::run_machine(
      [&] {
        // None of the environment's settings: a show draws nothing and writes no file.
        vpc::Settings s;
        s.display = vpc::DisplayKind::headless;
        s.disk_root = line.folder;
        s.disk_folder = line.opened;
        s.comspec.clear();
        s.kept.push_back(kProgramFile);
        return s;
      },
      read_record, -1, {.title = {}, .diagnose = diagnose_reading});
  if (status != 0) return status;
  const std::string text = line.json ? json() : lines();
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

} // namespace launcher
