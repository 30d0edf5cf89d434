#!/usr/bin/env bash
# typovarn --show under a table of locale settings: the typefaces' names and the line's
# punctuation from the catalogue where the settings ask for Chinese, the English of the sources
# otherwise, the whole line in the codeset of the user's LC_CTYPE (UTF-8, or GB18030 with the
# program's hanzi converted); --json the same bytes under all of them; a file that cannot be read
# said in the language asked for.
# Usage: check_show.sh TYPOVARN LOCPATH_FOLDER BUILD_LOCALE_FOLDER
set -u
typovarn=$1 locpath=$2 catalogues=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/zel" "$work/none"
{ head -c 32 /dev/zero; printf '\000\026\003\002'; } >"$work/zel/ZEL.COM"

zh() { env -i LOCPATH="$locpath" LANG=zh_CN.UTF-8 TEXTDOMAINDIR="$catalogues" gettext -d typovarn -- "$1"; }
lines() { # LANGUAGE: the four lines in UTF-8
  local format="%s (%s): %s" song=Song fangsong=Fangsong hei=Hei kai=Kai
  if [ "$1" = zh ]; then
    format=$(zh "$format") song=$(zh Song) fangsong=$(zh Fangsong) hei=$(zh Hei) kai=$(zh Kai)
  fi
  # shellcheck disable=SC2059 # the format is the catalogue's
  printf "$format\n" 宋 "$song" "宋体简 00" 仿 "$fangsong" "黑体繁 22" 黑 "$hei" "黑体简 02" \
    楷 "$kai" "楷体简 03"
}
show() { # SETTINGS ARGUMENTS...
  local settings=$1
  shift
  # shellcheck disable=SC2086 # the settings are words
  env -i LOCPATH="$locpath" PATH=/usr/bin:/bin $settings "$typovarn" --show "$@" >"$work/out" \
    2>"$work/err"
  echo $? >"$work/status"
}

[ "$(lines zh)" != "$(lines en)" ] || fail "the catalogue has no Chinese for --show's lines"
json=""
for case in "en LANG=C" "en LANG=C.UTF-8" "en LANG=en_US.UTF-8" "en LANG=zh_CN.UTF-8 LC_MESSAGES=C" \
  "zh LANG=zh_CN.UTF-8" "zh LANG=en_US.UTF-8 LANGUAGE=zh_CN" "gb18030 LANG=zh_CN.GB18030"; do
  language=${case%% *} settings=${case#* }
  case $language in
    en) want=$(lines en) ;;
    zh) want=$(lines zh) ;;
    gb18030) want=$(lines zh | iconv -f UTF-8 -t GB18030) ;;
  esac
  show "$settings" "$work/zel"
  [ "$(cat "$work/status")" = 0 ] || fail "[$settings] status $(cat "$work/status"): $(cat "$work/err")"
  [ "$(cat "$work/out")" = "$want" ] || fail "[$settings] --show gives
$(cat "$work/out")
expected
$want"
  show "$settings" --json "$work/zel"
  [ -z "$json" ] && json=$(cat "$work/out")
  [ "$(cat "$work/out")" = "$json" ] || fail "[$settings] --json differs from under LANG=C"
  show "$settings" "$work/none"
  cause=$(printf "typovarn: %s in %s cannot be opened for reading: %s" ZEL.COM "$work/none" \
    "there is no such file, in any case")
  if [ "$language" != en ]; then
    cause=$(printf "typovarn: $(zh "%s in %s cannot be opened for reading: %s")" ZEL.COM \
      "$work/none" "$(zh "there is no such file, in any case")")
    [ "$language" = gb18030 ] && cause=$(printf %s "$cause" | iconv -f UTF-8 -t GB18030)
  fi
  [ "$(cat "$work/status")" = 5 ] || fail "[$settings] a missing file: status $(cat "$work/status")"
  [ "$(cat "$work/err")" = "$cause" ] || fail "[$settings] a missing file: $(cat "$work/err")"
done
printf %s "$json" | grep -q '"name":"Fangsong","offset":33,"byte":22,"font":22,"library":"黑体繁 22"' ||
  fail "--json gives $json"

[ $failed -eq 0 ] && echo "--show checked"
exit $failed
