#!/usr/bin/env bash
# Compiles the locales the translation tests run under into FOLDER (for LOCPATH), leaving the
# system's locales alone. Usage: generate_locales.sh FOLDER LOCALE... (as zh_CN.UTF-8).
set -u
folder=$1
shift
command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] || {
  echo "FAIL: localedef or the locale sources are missing (Debian packages libc-bin and locales)" >&2
  exit 1
}
mkdir -p "$folder"
for name in "$@"; do
  [ -f "$folder/$name/LC_MESSAGES/SYS_LC_MESSAGES" ] && continue
  # localedef exits 1 for mere warnings about the locale sources; the result is checked instead.
  localedef -i "${name%%.*}" -f "${name#*.}" "$folder/$name" 2>"$folder/$name.log"
  [ -f "$folder/$name/LC_MESSAGES/SYS_LC_MESSAGES" ] || {
    cat "$folder/$name.log" >&2
    echo "FAIL: localedef could not compile $name" >&2
    exit 1
  }
done
