#!/usr/bin/env bash
# The machine's translations under a table of locale settings: the catalogue's Chinese where the
# settings ask for any Chinese (Traditional too, which the Simplified catalogue serves), the English
# of the sources otherwise, glibc's strerror text in the same language (never glibc's Traditional
# or German beside our Simplified or English), both in the codeset of the user's LC_CTYPE (UTF-8,
# GB18030 or GBK), and LC_CTYPE and LC_NUMERIC left "C" throughout. Then the same from an installed layout (PREFIX/bin beside
# PREFIX/share/locale).
# Usage: check_translations.sh PROBE LOCPATH_FOLDER BUILD_LOCALE_FOLDER
set -u
probe=$1 locpath=$2 catalogues=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

messages=("usage: typovarn [FOLDER | FOLDER/ZEL.COM], or typovarn --help"
  "the key script ran out while the program waited for a key")
unknown="a line no catalogue has"
enoent="No such file or directory"

# What gettext(1) finds in the catalogue, in a clean zh_CN.UTF-8 environment.
zh() { env -i LOCPATH="$locpath" LANG=zh_CN.UTF-8 TEXTDOMAINDIR="$catalogues" gettext -d typovarn -- "$1"; }
for m in "${messages[@]}"; do
  [ "$(zh "$m")" != "$m" ] || fail "the built catalogue has no Chinese for '$m'"
done
zh_enoent=$(env -i LOCPATH="$locpath" LANG=zh_CN.UTF-8 gettext -d libc -- "$enoent")

# Runs PROBE (or $2...) under the settings SETTINGS and checks its lines against LANGUAGE_WANTED.
expect() {
  local wanted=$1 settings=$2 program=${3:-$probe}
  local -a lines=()
  # shellcheck disable=SC2086 # the settings are words
  env -i LOCPATH="$locpath" $settings "$program" "${messages[@]}" "$unknown" >"$work/out" 2>&1 ||
    fail "[$settings] the probe failed: $(cat "$work/out")"
  mapfile -t lines <"$work/out"
  local i=0
  for m in "${messages[@]}"; do
    local want=$m
    case $wanted in
      zh) want=$(zh "$m") ;;
      gb18030 | gbk) want=$(zh "$m" | iconv -f UTF-8 -t "$wanted") ;;
    esac
    [ "${lines[i]-}" = "$want" ] || fail "[$settings] '$m' came out as '${lines[i]-}', expected '$want'"
    i=$((i + 1))
  done
  [ "${lines[i]-}" = "$unknown" ] || fail "[$settings] a line without a translation came out as '${lines[i]-}'"
  i=$((i + 1))
  local want=$enoent
  case $wanted in
    zh) want=$zh_enoent ;;
    gb18030 | gbk) want=$(iconv -f UTF-8 -t "$wanted" <<<"$zh_enoent") ;;
  esac
  [ "${lines[i]-}" = "$want" ] || fail "[$settings] strerror(ENOENT) is '${lines[i]-}', expected '$want'"
  [ "${lines[i + 1]-}" = "C C" ] || fail "[$settings] LC_CTYPE and LC_NUMERIC are '${lines[i + 1]-}', not C"
}

while read -r wanted settings; do
  expect "$wanted" "$settings"
done <<'CASES'
zh LANG=zh_CN.UTF-8
zh LC_MESSAGES=zh_CN.UTF-8 LC_CTYPE=zh_CN.UTF-8
en LANG=C
en LANG=C.UTF-8
en LANG=en_US.UTF-8
en LANG=zh_CN.UTF-8 LC_ALL=C
en LANG=zh_CN.UTF-8 LC_MESSAGES=en_US.UTF-8
zh LANG=en_US.UTF-8 LANGUAGE=zh_CN
en LANG=zh_CN.UTF-8 LANGUAGE=en
en LANG=de_DE.UTF-8
en LANG=de_DE.UTF-8 LANGUAGE=de:en:zh_CN
zh LANG=de_DE.UTF-8 LANGUAGE=de:zh_CN
zh LANG=zh_SG.UTF-8
zh LANG=en_US.UTF-8 LANGUAGE=zh
zh LANG=zh_TW.UTF-8
zh LANG=zh_HK.UTF-8
zh LANG=zh_TW.UTF-8 LANGUAGE=zh_TW:zh_CN
zh LANG=en_US.UTF-8 LANGUAGE=zh_TW
gb18030 LANG=zh_CN.GB18030
gbk LANG=zh_CN.GBK
CASES

# Installed: the catalogue under PREFIX/share/locale, found from PREFIX/bin.
mkdir -p "$work/prefix/bin" "$work/prefix/share/locale"
cp "$probe" "$work/prefix/bin/"
cp -r "$catalogues/." "$work/prefix/share/locale/"
expect zh LANG=zh_CN.UTF-8 "$work/prefix/bin/$(basename "$probe")"

[ $failed -eq 0 ] && echo "translations checked"
exit $failed
