// The machine's lines for a person, in the user's language: the catalogue its launcher names, with
// English, the text in the sources, as the fallback. The program's own GB2312 text never passes
// through here. Back ends: posix/translation.cpp (gettext), web/translation.cpp (English; the page
// has a catalogue of its own), declared here and not in platform.h, so that a file writing a line
// depends on nothing more.
#pragma once

namespace vpc::platform {

// From the message catalogue DOMAIN that the launcher names. Once, at start, before the first line
// is written: the language of LC_MESSAGES and LANGUAGE; numbers, character classes and the file's
// bytes stay in the C locale.
void start_translations(const char* domain);
// MSGID's translation, or MSGID itself.
const char* translate(const char* msgid) __attribute__((format_arg(1)));

} // namespace vpc::platform

namespace vpc {

using platform::start_translations;

// MSGID's translation, or MSGID itself.
inline __attribute__((format_arg(1))) const char* _(const char* msgid) {
  return platform::translate(msgid);
}

// Marks MSGID for the catalogue where it is defined; _() translates it where it is written out.
constexpr const char* N_(const char* msgid) { return msgid; }

} // namespace vpc
