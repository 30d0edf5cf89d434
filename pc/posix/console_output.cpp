// The console's standard output on a POSIX host: no line-end translation to turn off, and the
// console's text in the codeset of the user's locale: GB2312's own bytes for GB2312 and the
// codesets that contain it, UTF-8 for every other (C's ASCII too, where a hanzi could not be
// written at all).
#include "devices/console.h"
#include "platform.h"
#include "posix/user_locale.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace vpc::platform {

std::string users_codeset() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
  if (!user) return {};
  std::string codeset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return codeset;
}

OutputEncoding start_console_output(int) {
  const std::string codeset = users_codeset();
  for (const char* gb : {"GB2312", "GBK", "GB18030"})
    if (strcasecmp(codeset.c_str(), gb) == 0) return OutputEncoding::gb2312;
  return OutputEncoding::utf8;
}

} // namespace vpc::platform
