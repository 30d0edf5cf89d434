/*
 * Builds JSON text from the program's menu records. Both lists take their entries through
 * library_fields, so a typeface's library reads the same as its catalogue entry. Each call reads
 * the records afresh.
 */
#include "launcher/choices.h"

#include "pc/devices/console.h"
#include "pc/messages/json_quoted.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"

#include <algorithm>
#include <string_view>

namespace launcher {

std::string_view trimmed(const char* text) {
  std::string_view s(text);
  // Text of spaces alone gives npos, clamped to the size, so all of it goes.
  s.remove_prefix(std::min(s.size(), s.find_first_not_of(' ')));
  // For "ab " this drops 3 - 2 = 1; on an empty view npos + 1 wraps to 0.
  s.remove_suffix(s.size() - std::min(s.size(), s.find_last_not_of(' ') + 1));
  return s;
}

std::string utf8(const char* text) {
  return vpc::console_text(vpc::OutputEncoding::utf8, trimmed(text));
}

namespace {

std::string library_fields(int entry) {
  return "\"font\":" + std::to_string(SUBMENU.FONT[entry]) +
         ",\"library\":" + vpc::json_quoted(utf8(SUBMENU.STR[entry]));
}

} // namespace

std::string choice_fields(int slot, const std::string& between) {
  // MAINMENU.FONT holds an index into SUBMENU, not the number written as "font".
  return "\"typeface\":" + vpc::json_quoted(utf8(MAINMENU.STR[slot])) + between + "," +
         library_fields(MAINMENU.FONT[slot]);
}

std::string choices_json() {
  // Before FILLMENUS the records are empty: nothing to tell yet.
  const bool filled = SUBMENU.MAXITEM > 0;
  std::string out = "{\"typefaces\":[";
  for (int slot = 0; filled && slot < CFGLEN; ++slot)
    out += std::string(slot ? "," : "") + "{" + choice_fields(slot) + "}";
  out += "],\"libraries\":[";
  for (int entry = 0; filled && entry < SUBMENU.MAXITEM; ++entry)
    out += std::string(entry ? "," : "") + "{" + library_fields(entry) + "}";
  return out + "]}";
}

} // namespace launcher
