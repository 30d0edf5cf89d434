// The machine's lines through gettext's runtime (libintl, linked in) and the message catalogues
// in locale\ beside the executable. The language is libintl's choice on Windows: LANGUAGE, then
// LC_ALL, LC_MESSAGES or LANG when one is set, else the user's UI languages as Windows gives them
// (GetUserPreferredUILanguages, GetUserDefaultUILanguage). The catalogues are UTF-8, and so is
// every narrow string of this process (its manifest's code page).
#include "messages/translation.h"

#include "windows/executable_folder.h"

// libintl.h defines printf and its kin as its own: in this file only.
#include <libintl.h>

namespace vpc::platform {
namespace {

// The catalogue the launcher named; none: every line in the English it was written in.
const char* g_domain = nullptr;

} // namespace

void start_translations(const char* domain) {
  const std::wstring& folder = windows::executable_folder();
  if (folder.empty()) return;
  // The wide form, so that a folder with characters outside the code page is found too.
  if (!wbindtextdomain(domain, (folder + L"\\locale").c_str())) return;
  bind_textdomain_codeset(domain, "UTF-8");
  g_domain = domain;
}

const char* translate(const char* msgid) { return g_domain ? dgettext(g_domain, msgid) : msgid; }

} // namespace vpc::platform
