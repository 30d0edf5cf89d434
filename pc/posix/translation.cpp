#include "messages/translation.h"

#include <clocale>
#include <cstring>
#include <filesystem>
#include <langinfo.h>
#include <libintl.h>
#include <locale.h>
#include <string>

#if !defined(TYPOVARN_LOCALEDIR) || !defined(TYPOVARN_LOCALEDIR_FROM_BINDIR)
#error "the build sets the locale folder, absolute and relative to the executable's"
#endif

namespace vpc::platform {
namespace {

// The catalogue the launcher named; none: every line in the English it was written in.
const char* g_domain = nullptr;

// The catalogues of the tree the executable is in: PREFIX/share/locale beside PREFIX/bin once
// installed (wherever the prefix is), locale/ beside it in a build tree; else the configured one.
std::string locale_folder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& folder :
         {exe.parent_path() / TYPOVARN_LOCALEDIR_FROM_BINDIR, exe.parent_path() / "locale"})
      if (fs::is_directory(folder, ec)) return folder.string();
  }
  return TYPOVARN_LOCALEDIR;
}

} // namespace

void start_translations(const char* domain) {
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (!messages) return; // a locale the system lacks: English
  // gettext translates nothing under C (LANGUAGE included): no catalogue to look for.
  if (!std::strcmp(messages, "C") || !std::strcmp(messages, "POSIX")) return;
  bindtextdomain(domain, locale_folder().c_str());
  // LC_CTYPE stays "C", so that case folding and character classes (file names, key names,
  // setting values) do not change with the user's locale (a Turkish one folds 'I' otherwise).
  // But gettext converts a translation to LC_CTYPE's codeset, and ASCII would turn each hanzi
  // into '?': ask for the user's codeset without setting it, for our lines and for glibc's own
  // (domain "libc": the strerror text that ends a line).
  if (locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
    const char* codeset = nl_langinfo_l(CODESET, user);
    bind_textdomain_codeset(domain, codeset);
    bind_textdomain_codeset("libc", codeset);
    freelocale(user);
  }
  g_domain = domain;
}

const char* translate(const char* msgid) { return g_domain ? dgettext(g_domain, msgid) : msgid; }

} // namespace vpc::platform
