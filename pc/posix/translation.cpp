#include "platform.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <iconv.h>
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

std::string in_user_codeset(std::string_view utf8) {
  std::string codeset;
  if (locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
    codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
  }
  if (codeset.empty() || codeset == "UTF-8" || codeset == "ANSI_X3.4-1968")
    return std::string(utf8);
  const iconv_t cd = iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
  if (cd == iconv_t(-1)) return std::string(utf8);
  std::string in(utf8), out(utf8.size() * 4 + 16, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  while (il > 0 && iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) {
    if (errno != EILSEQ || ol == 0) break;
    // A character no transliteration reaches: a question mark, and on past it.
    *op++ = '?';
    --ol;
    do {
      ++ip;
      --il;
    } while (il > 0 && (static_cast<unsigned char>(*ip) & 0xC0) == 0x80);
  }
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

} // namespace vpc::platform
