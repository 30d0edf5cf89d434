// The machine's lines for a person, in the user's language: gettext's domain "typovarn", with
// English, the text in the sources, as the fallback. The program's own GB2312 text never passes
// through here. Back ends: posix/translation.cpp (gettext), web/translation.cpp (English; the page
// has a catalogue of its own).
#pragma once

namespace vpc {

// Once, at start, before the first line is written: the language of LC_MESSAGES and LANGUAGE.
// Numbers, character classes and the file's bytes stay in the C locale.
void start_translations();

// MSGID's translation, or MSGID itself.
const char* _(const char* msgid) __attribute__((format_arg(1)));

// Marks MSGID for the catalogue where it is defined; _() translates it where it is written out.
constexpr const char* N_(const char* msgid) { return msgid; }

} // namespace vpc
