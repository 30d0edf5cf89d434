#include "messages/translation.h"

#include "platform.h"
#include "posix/user_locale.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <langinfo.h>
#include <libintl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#if !defined(TYPOVARN_LOCALEDIR) || !defined(TYPOVARN_LOCALEDIR_FROM_BINDIR)
#error "the build sets the locale folder, absolute and relative to the executable's"
#endif

namespace vpc::platform {
namespace {

// The catalogue the launcher named; none: every line in the English it was written in.
const char* g_domain = nullptr;
UsersLanguage g_users_language;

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

bool has_catalogue(const std::string& folder, std::string_view language, const char* domain) {
  const std::string mo =
      folder + "/" + std::string(language) + "/LC_MESSAGES/" + std::string(domain) + ".mo";
  return access(mo.c_str(), R_OK) == 0;
}

// The catalogue that serves ENTRY of the user's list as gettext looks (zh_TW.UTF-8@x: zh_TW, then
// zh), "" for the English of the sources, or nothing when neither serves it.
std::optional<std::string> served(std::string_view entry, const std::string& folder,
                                  const char* domain) {
  const std::string_view name = entry.substr(0, entry.find_first_of(".@"));
  const std::string_view language = name.substr(0, name.find('_'));
  if (name == "C" || name == "POSIX" || language == "en") return "";
  for (const std::string_view candidate : {name, language})
    if (!candidate.empty() && has_catalogue(folder, candidate, domain))
      return std::string(candidate);
  return std::nullopt;
}

// The language the catalogue of DOMAIN that LANGUAGE finds is written in, from its header: one
// may serve a language it is not written in (po/CMakeLists.txt lays zh_CN's out as zh's too, for
// every Chinese). Asked with LANGUAGE set to LANGUAGE, which the caller then sets as it needs.
std::string written_in(const char* domain, const std::string& language) {
  setenv("LANGUAGE", language.c_str(), 1);
  const std::string_view header = dgettext(domain, "");
  constexpr std::string_view kField = "Language: ";
  const size_t at = header.find(kField);
  if (at != 0 && (at == std::string_view::npos || header[at - 1] != '\n')) return language;
  const std::string_view value = header.substr(at + kField.size());
  return std::string(value.substr(0, value.find('\n')));
}

} // namespace

void start_translations(const char* domain) {
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (!messages) return; // a locale the system lacks: English
  // gettext translates nothing under C (LANGUAGE included): no catalogue to look for.
  if (!std::strcmp(messages, "C") || !std::strcmp(messages, "POSIX")) return;
  // The user's languages in order, as gettext reads them: LANGUAGE, else LC_MESSAGES's locale.
  // The first that a catalogue (or the English of the sources) serves is the language of every
  // line, glibc's strerror text in it too: a line in one language, never two.
  const char* const set = std::getenv("LANGUAGE");
  const std::optional<std::string> users = set ? std::optional<std::string>(set) : std::nullopt;
  const std::string list = users && !users->empty() ? *users : messages;
  const std::string folder = locale_folder();
  std::optional<std::string> language;
  for (size_t start = 0; start <= list.size() && !language;) {
    const size_t end = std::min(list.find(':', start), list.size());
    if (end > start)
      language = served(std::string_view(list).substr(start, end - start), folder, domain);
    start = end + 1;
  }
  if (!language || language->empty()) {
    // English: glibc's text too, not a language of its own that no catalogue of ours has.
    std::setlocale(LC_MESSAGES, "C");
    return;
  }
  bindtextdomain(domain, folder.c_str());
  // LC_CTYPE stays "C", so that case folding and character classes (file names, key names,
  // setting values) do not change with the user's locale (a Turkish one folds 'I' otherwise).
  // But gettext converts a translation to LC_CTYPE's codeset, and ASCII would turn each hanzi
  // into '?': ask for the user's codeset without setting it, for our lines and for glibc's own
  // (domain "libc": the strerror text that ends a line).
  if (const std::string codeset = users_codeset(); !codeset.empty()) {
    bind_textdomain_codeset(domain, codeset.c_str());
    bind_textdomain_codeset("libc", codeset.c_str());
  }
  // glibc's catalogues follow LANGUAGE (for any LC_MESSAGES but C), so it names the catalogue's
  // language wherever the user's list starts with another, in which glibc would speak.
  const std::string written = written_in(domain, *language);
  if (list.substr(0, list.find_first_of(":.@")) != written) {
    g_users_language = {true, users};
    setenv("LANGUAGE", written.c_str(), 1);
  } else if (users) {
    setenv("LANGUAGE", users->c_str(), 1);
  } else {
    unsetenv("LANGUAGE");
  }
  g_domain = domain;
}

const char* translate(const char* msgid) { return g_domain ? dgettext(g_domain, msgid) : msgid; }

const UsersLanguage& users_language() { return g_users_language; }

} // namespace vpc::platform
