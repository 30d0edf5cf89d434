#!/usr/bin/env bash
# typovarn --help within 80 columns in each language, a hanzi or a full-width mark taking two (as
# wc -L counts under a UTF-8 locale), and under zh_CN the catalogue's Chinese, not the English.
# Usage: check_help.sh TYPOVARN LOCPATH_FOLDER
set -u
typovarn=$1 locpath=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

columns() { env -i LOCPATH="$locpath" LC_ALL=zh_CN.UTF-8 wc -L <<<"$1"; }
[ "$(columns "汉字：")" = 6 ] || { fail "wc -L does not count a hanzi as two columns"; exit $failed; }

# shellcheck disable=SC2086 # the setting is a word
help() { env -i LOCPATH="$locpath" PATH=/usr/bin:/bin $1 "$typovarn" --help; }
english=$(help LANG=C) || fail "--help failed under LANG=C"
chinese=$(help LANG=zh_CN.UTF-8) || fail "--help failed under LANG=zh_CN.UTF-8"
[ "$chinese" != "$english" ] || fail "--help under LANG=zh_CN.UTF-8 is the English one"

for setting in LANG=C LANG=zh_CN.UTF-8; do
  [ "$setting" = LANG=C ] && text=$english || text=$chinese
  while IFS= read -r line; do
    width=$(columns "$line")
    [ "$width" -le 80 ] || fail "[$setting] a line of $width columns: $line"
  done <<<"$text"
done
[ $failed -eq 0 ] && echo "--help is within 80 columns in English and in Chinese"
exit $failed
