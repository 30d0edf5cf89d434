#!/usr/bin/env bash
# The built typovarn's failures under a table of locale settings: the line on standard error is
# the English of today, byte for byte, where the settings ask for English, and the catalogue's
# Chinese (looked up with gettext(1) from the built catalogue, glibc's strerror text from its own)
# where they ask for Chinese; the exit status and standard output are the same under all of them.
# Usage: check_runs.sh TYPOVARN LOCPATH_FOLDER BUILD_LOCALE_FOLDER PLATFORM
set -u
typovarn=$1 locpath=$2 catalogues=$3 platform=$4
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nobody runs some cases: the folder must be theirs to enter.
chmod 755 "$work"

zh_settings=("LANG=zh_CN.UTF-8" "LC_ALL=zh_CN.UTF-8" "LANG=en_US.UTF-8 LANGUAGE=zh_CN" "LANG=zh_TW.UTF-8"
  "LANG=zh_HK.UTF-8 LANGUAGE=zh_HK:zh_TW" "LANG=zh_SG.UTF-8")
en_settings=("LANG=C" "LANG=C.UTF-8" "LANG=en_US.UTF-8" "LANG=zh_CN.UTF-8 LC_MESSAGES=C"
  "LANG=C LANGUAGE=zh_CN" "LANG=zh_CN.UTF-8 LANGUAGE=en")

# A message in LANGUAGE (en or zh): the msgid FORMAT, translated for zh, filled with the rest.
# bash's printf has no z or j length modifier; the numbers are plain decimals either way.
say() {
  local language=$1 format=$2
  shift 2
  if [ "$language" = zh ]; then
    format=$(env -i LOCPATH="$locpath" LANG=zh_CN.UTF-8 TEXTDOMAINDIR="$catalogues" \
      gettext -d typovarn -- "$format")
  fi
  # A translation may take its parts in another order (%2$s); printf cannot.
  if [[ $format =~ %[0-9]+\$ ]]; then
    local args=("$@")
    while [[ $format =~ %([0-9]+)\$[zj]?[sdu] ]]; do
      format=${format/"${BASH_REMATCH[0]}"/${args[BASH_REMATCH[1] - 1]}}
    done
    printf '%s' "$format"
    return
  fi
  # shellcheck disable=SC2059 # the format is the message
  printf -- "${format//%[zj]/%}" "$@"
}
# glibc's text for an error in LANGUAGE.
cause() {
  if [ "$1" = zh ]; then
    env -i LOCPATH="$locpath" LANG=zh_CN.UTF-8 gettext -d libc -- "$2"
  else
    printf %s "$2"
  fi
}

zel() { # a stand-in program file of SIZE bytes
  head -c "$1" /dev/zero | tr '\0' . >"$work/run/ZEL.COM"
}

# Each case: a folder to run in, the run's environment and tool, and its line in a language.
as_nobody=()
if [ "$(id -u)" = 0 ]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
banner="KORVA V3.0 ZEL字库设置程序. typovarn 开发组, 2026年. 版权所有."

case_names=(no_such_file permission_denied too_short save_past_size_limit refused_setting no_display)
setup() {
  rm -rf "$work/run"
  mkdir -m 755 "$work/run"
  tool=() keys="F4" display=headless extra=()
  case $1 in
    no_such_file) ;;
    permission_denied)
      zel 64
      chmod 444 "$work/run/ZEL.COM"
      tool=("${as_nobody[@]}")
      ;;
    too_short) zel 20 ;;
    save_past_size_limit)
      zel 80
      keys="Enter Down Enter F2"
      tool=(prlimit --fsize=32 --)
      ;;
    refused_setting) extra=(VPC_SCALE=9) ;;
    no_display) zel 80 && display=window ;;
  esac
}
line() { # CASE LANGUAGE: the standard error line
  local dir=$work/run
  case $1 in
    no_such_file)
      printf 'typovarn: '
      say "$2" "%s in %s cannot be opened for reading and writing: %s" ZEL.COM "$dir" \
        "$(say "$2" "there is no such file, in any case")"
      ;;
    permission_denied)
      printf 'typovarn: '
      say "$2" "%s in %s cannot be opened for reading and writing: %s" ZEL.COM "$dir" \
        "$(cause "$2" "Permission denied")"
      ;;
    too_short)
      printf 'typovarn: '
      say "$2" "%s is %ju bytes long; the settings record needs %ju (%d bytes at offset %d), so this is not the word processor's %s" \
        "$dir/ZEL.COM" 20 36 4 32 ZEL.COM
      ;;
    save_past_size_limit)
      printf 'typovarn: '
      say "$2" "the choice was not saved in %s: %s" "$dir/ZEL.COM" \
        "$(say "$2" "%s failed: %s; nothing was written" "$(say "$2" "writing the record")" \
          "$(cause "$2" "File too large")")"
      ;;
    refused_setting)
      printf 'typovarn: '
      say "$2" "%s=%s is not accepted; use %s" VPC_SCALE "'9'" "$(say "$2" "a whole number 1 to 8")"
      ;;
    no_display)
      local why="neither DISPLAY nor WAYLAND_DISPLAY is set"
      [ "$platform" = headless ] && why="this build has no window"
      printf 'typovarn: '
      say "$2" "no display: %s; set DISPLAY to a desktop's, or run headless with a key script (VPC_DISPLAY=headless VPC_KEYS=...)" \
        "$(say "$2" "$why")"
      ;;
  esac
}
# Today's English, as the users' scripts see it: the composition above must give it too.
english_line() {
  local dir=$work/run
  case $1 in
    no_such_file) echo "typovarn: ZEL.COM in $dir cannot be opened for reading and writing: there is no such file, in any case" ;;
    permission_denied) echo "typovarn: ZEL.COM in $dir cannot be opened for reading and writing: Permission denied" ;;
    too_short) echo "typovarn: $dir/ZEL.COM is 20 bytes long; the settings record needs 36 (4 bytes at offset 32), so this is not the word processor's ZEL.COM" ;;
    save_past_size_limit) echo "typovarn: the choice was not saved in $dir/ZEL.COM: writing the record failed: File too large; nothing was written" ;;
    refused_setting) echo "typovarn: VPC_SCALE='9' is not accepted; use a whole number 1 to 8" ;;
    no_display)
      if [ "$platform" = headless ]; then
        echo "typovarn: no display: this build has no window; set DISPLAY to a desktop's, or run headless with a key script (VPC_DISPLAY=headless VPC_KEYS=...)"
      else
        echo "typovarn: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; set DISPLAY to a desktop's, or run headless with a key script (VPC_DISPLAY=headless VPC_KEYS=...)"
      fi
      ;;
  esac
}

run() { # SETTINGS: runs the case set up, into $work/out, $work/err, $work/status
  # Output through pipes: a file-size limit would hold for output files too.
  # shellcheck disable=SC2086 # the settings are words
  { {
    (cd "$work/run" && env -i LOCPATH="$locpath" PATH=/usr/bin:/bin VPC_DISPLAY="$display" \
      VPC_KEYS="$keys" "${extra[@]}" $1 "${tool[@]}" "$typovarn" 2>&1 1>&3 3>&-)
    echo $? >"$work/status"
  } | cat >"$work/err"; } 3>&1 | cat >"$work/out"
}

for name in "${case_names[@]}"; do
  setup "$name"
  if [ "$name" = permission_denied ] && [ ${#as_nobody[@]} -gt 0 ] &&
    ! "${as_nobody[@]}" "$typovarn" --version >/dev/null 2>&1; then
    echo "skipped $name: running as root, and nobody cannot run $typovarn"
    continue
  fi
  [ "$(line "$name" en)" = "$(english_line "$name")" ] ||
    fail "[$name] the msgids make '$(line "$name" en)', not today's English"
  reference_status="" reference_out=""
  # Under GB18030 and GBK, the Chinese in the locale's codeset, and standard output too: the
  # program's GB2312 as it is, not UTF-8.
  for language in en zh GB18030 GBK; do
    codeset=UTF-8
    case $language in
      en) settings=("${en_settings[@]}") ;;
      zh) settings=("${zh_settings[@]}") ;;
      GB18030) settings=("LANG=zh_CN.GB18030") codeset=$language ;;
      GBK) settings=("LC_ALL=zh_CN.GBK") codeset=$language ;;
    esac
    want=$(line "$name" "${language/GB*/zh}" | iconv -f UTF-8 -t "$codeset")
    [ $language = zh ] && [ "$want" = "$(english_line "$name")" ] &&
      fail "[$name] the catalogue has no Chinese for this line"
    for s in "${settings[@]}"; do
      setup "$name"
      run "$s"
      got=$(cat "$work/err")
      [ "$got" = "$want" ] || fail "[$name, $s] standard error is
  '$got', expected
  '$want'"
      [ "$(wc -l <"$work/err")" = 1 ] || fail "[$name, $s] standard error is not one line"
      if [ -z "$reference_status" ]; then
        reference_status=$(cat "$work/status") reference_out=$(cat "$work/out")
        [ "$reference_status" != 0 ] || fail "[$name, $s] a failure ended with status 0"
        # The program's own output, where it ran: its banner, in every locale the same.
        [ "$name" = refused_setting ] || grep -qxF "$banner" "$work/out" ||
          fail "[$name, $s] the program's banner is missing from standard output"
      else
        [ "$(cat "$work/status")" = "$reference_status" ] ||
          fail "[$name, $s] status $(cat "$work/status"), under ${en_settings[0]} $reference_status"
        [ "$(cat "$work/out")" = "$(printf %s "$reference_out" | iconv -f UTF-8 -t "$codeset")" ] ||
          fail "[$name, $s] standard output differs from ${en_settings[0]}'s in $codeset"
      fi
    done
  done
  echo "$name: status $reference_status, the same standard output, the line in both languages, in UTF-8, GB18030 and GBK"
done

# The console log keeps the program's bytes as they are under any codeset: GB2312, which is also
# what standard output gives a GB18030 reader.
for s in LANG=C.UTF-8 LANG=zh_CN.GB18030; do
  setup no_such_file
  extra=("VPC_CONSOLE_LOG=$work/console-${s#*.}")
  run "$s"
  [ "$s" = LANG=zh_CN.GB18030 ] && ! cmp -s "$work/out" "$work/console-GB18030" &&
    fail "[console log, $s] standard output is not the program's bytes as they are"
done
cmp -s "$work/console-UTF-8" "$work/console-GB18030" || fail "[console log] it differs by codeset"
iconv -f GB2312 -t UTF-8 "$work/console-UTF-8" | grep -qxF "$banner" ||
  fail "[console log] the banner is not in it in GB2312"

# What the program starts (F3: zel through COMSPEC) sees the user's LANGUAGE, even where the
# machine's lines set another for glibc's to follow.
printf '#!/bin/sh\nprintf "%%s\\n" "${LANGUAGE-unset}" >language\n' >"$work/interpreter"
chmod 755 "$work/interpreter"
while read -r want settings; do
  setup no_such_file
  zel 80
  # shellcheck disable=SC2086 # the settings are words
  (cd "$work/run" && env -i LOCPATH="$locpath" PATH=/usr/bin:/bin VPC_DISPLAY=headless \
    VPC_KEYS=F3 COMSPEC="$work/interpreter" $settings "$typovarn" >/dev/null 2>&1) ||
    fail "[F3, $settings] typovarn failed"
  seen=$(cat "$work/run/language" 2>/dev/null)
  [ "$seen" = "$want" ] || fail "[F3, $settings] the interpreter saw LANGUAGE '$seen', not '$want'"
done <<'CASES'
zh_TW:zh_CN LANG=zh_TW.UTF-8 LANGUAGE=zh_TW:zh_CN
unset LANG=zh_TW.UTF-8
de:zh_CN LANG=de_DE.UTF-8 LANGUAGE=de:zh_CN
zh_CN LANG=zh_CN.UTF-8 LANGUAGE=zh_CN
CASES
echo "F3's command interpreter: the user's LANGUAGE, as given"

[ $failed -eq 0 ] && echo "runs checked"
exit $failed
