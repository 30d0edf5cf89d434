// Starts the machine's translations as typovarn does, then prints each argument through them, one
// a line, then glibc's text for ENOENT (the cause that ends many lines) and the locale of the
// categories that must stay "C": LC_CTYPE and LC_NUMERIC.
#include "pc/messages/translation.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  vpc::start_translations(TYPOVARN_TEXT_DOMAIN);
  for (int i = 1; i < argc; ++i)
    std::printf("%s\n", vpc::_(argv[i]));
  std::printf("%s\n", std::strerror(ENOENT));
  std::printf("%s %s\n", std::setlocale(LC_CTYPE, nullptr), std::setlocale(LC_NUMERIC, nullptr));
  return 0;
}
