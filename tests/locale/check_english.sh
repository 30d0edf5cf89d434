#!/usr/bin/env bash
# No English on a Chinese desktop beyond what may stay: every line of the catalogue (each line the
# launcher and the machine can write, as the catalogue's completeness tests hold), then the lines
# typovarn and typovarn-open write under zh_CN.UTF-8 in a table of runs that put them together
# (the help with its settings, the refusals, lists of names, key names, glibc's reasons), each
# checked for English words outside the ones that stay and for ASCII ", " between its parts.
# What stays: the program's own output (standard output, not checked), names of products,
# packages and files, settings and their values, options, key names, paths, quoted names, and
# the reasons SDL, the loader and zlib give (placeholders of the catalogue, never met headless).
# Usage: check_english.sh TYPOVARN LAUNCHER PO LOCPATH_FOLDER BUILD_LOCALE_FOLDER
set -u
export LC_ALL=C.UTF-8 # for this script's own sed and grep; the runs have their own settings
typovarn=$1 launcher=$2 po=$3 locpath=$4 catalogues=$5
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The words that stay, compared in lower case: names, commands, acronyms, settings and their
# values, options, and the key names (typovarn's list of them is checked below to be all here).
allowed=" typovarn open zel com qj korva freetype debian libpng libsdl2 libchafa0 xfonts base unifont sdl sdl2
  sdl_ fifo nul ascii gb2312 png dos pc vga mib utf man readme md comspec display wayland_display
  path x f1 f2 f3 f4 f5 f12 alt ctrl shift enter esc tab up down left right home end pgup pgdn ins
  del space backspace window headless terminal auto text pixels sixel kitty iterm2 ega hercules on
  off help version hold h
  traditional simplified dll show json song fangsong hei kai "
allowed=$(tr -s ' \n' ' ' <<<"$allowed")

# The faults of LINE, one a line: each English word outside the allowed ones, and ", ".
faults() {
  local text=$1
  # Quoted names, paths, placeholders, settings (VPC_...) and font map options (face=N) go first.
  text=$(sed -E "s/'[^']*'//g; s|[^[:space:]（），：；、]*/[^[:space:]（），：；、]*||g;
    s/%([0-9]+\\$)?[-#0 +]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l|j|z|t)?[a-zA-Z]//g;
    s/VPC_[A-Z_]+//g; s/\\<[a-z]+=[A-Z]\\>//g" <<<"$text")
  grep -qF ', ' <<<"$text" && echo "', ' between parts"
  local word
  for word in $(grep -oE '[A-Za-z][A-Za-z0-9_]*' <<<"$text"); do
    [ ${#word} -eq 1 ] && continue
    [[ $allowed == *" ${word,,} "* ]] || echo "'$word'"
  done
}
check() { # WHAT TEXT...: every line of TEXT
  local what=$1 line found
  while IFS= read -r line; do
    found=$(faults "$line" | sort -u | tr '\n' ' ')
    [ -z "$found" ] || fail "[$what] English left: $found in: $line"
  done <<<"$2"
}

# Every line of the catalogue: the translation of each message but the header.
count=0
while IFS= read -r -d '' msgstr; do
  case $msgstr in *Content-Type:*) continue ;; esac
  count=$((count + 1))
  check "catalogue" "$msgstr"
done < <(msgattrib --no-obsolete "$po" | msgexec -i - 0)
[ $count -ge 100 ] || fail "only $count messages read from $po"

# typovarn and typovarn-open installed together, as a package lays them out.
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/locale" "$work/run"
cp "$typovarn" "$launcher" "$prefix/bin/"
cp -r "$catalogues/." "$prefix/share/locale/"
zel() { head -c "$1" /dev/zero | tr '\0' . >"${2:-ZEL.COM}"; }
printf '0 %s\n' "$work/run/missing.ttf" >"$work/bad-font.map"
printf '300 /x.ttf\n' >"$work/bad-number.map"
printf '0 /x.ttf bold\n' >"$work/bad-option.map"

# Each case: the files it needs, then its settings and arguments (after a |), run in $work/run.
run_case() {
  local setup=$1 settings=$2
  rm -rf "$work/run" && mkdir "$work/run"
  (cd "$work/run" && eval "$setup")
  # shellcheck disable=SC2086 # the settings and arguments are words
  (cd "$work/run" && eval env -i LOCPATH="$locpath" PATH="$prefix/bin:/usr/bin:/bin" \
    ${language:-LANG=zh_CN.UTF-8} VPC_DISPLAY=headless VPC_KEYS=F4 "$settings" </dev/null 2>&1 >"$work/out")
}
while IFS='|' read -r setup settings; do
  output=$(run_case "$setup" "$settings")
  check "$settings" "$output"
  [ -n "$output" ] || fail "[$settings] typovarn said nothing on standard error"
done <<'CASES'
:|typovarn --bogus
:|typovarn a b c
:|typovarn a b
:|typovarn ''
:|typovarn /nonexistent
zel 40 notes.txt|typovarn notes.txt
zel 40; zel 40 zel.com|typovarn zel.com
zel 40 Zel.Com; zel 40 zel.com|typovarn
:|typovarn
zel 20|typovarn
zel 80|VPC_SCALE=9 typovarn
zel 80|VPC_ADAPTER=cga typovarn
zel 80|VPC_HOST=maybe typovarn
zel 80|VPC_KEYS=@/nonexistent typovarn
zel 80; mkdir keys|VPC_KEYS=@keys typovarn
zel 80|VPC_SNAPSHOT= typovarn
zel 80|VPC_KEYS=bogus typovarn
zel 80|VPC_KEYS=Up*0 typovarn
zel 80|VPC_KEYS=snap: typovarn
zel 80|VPC_KEYS=Ctrl-F5 typovarn
zel 80|VPC_KEYS=Ctrl-1 typovarn
zel 80|VPC_KEYS=Down typovarn
zel 80|VPC_DISPLAY=window typovarn
zel 80|VPC_HOST=off typovarn
zel 80|VPC_QJ=off typovarn
zel 80|VPC_ADAPTER=ega typovarn
zel 80|VPC_FONTMAP=../bad-font.map typovarn
zel 80|VPC_FONTMAP=../bad-number.map typovarn
zel 80|VPC_FONTMAP=../bad-option.map typovarn
zel 80|VPC_CONSOLE_LOG=/nonexistent/log typovarn
zel 80|VPC_SNAPSHOT=/nonexistent/shot.png typovarn
zel 80|VPC_SNAPSHOT=zel.com typovarn
zel 80|VPC_KEYS=F3 COMSPEC= typovarn
zel 80|VPC_KEYS=F3 COMSPEC=/nonexistent typovarn
zel 80|VPC_KEYS='Enter Down Enter F2' prlimit --fsize=32 -- typovarn
:|typovarn-open
zel 80|typovarn-open notes.txt
CASES

# What goes to standard output: --help, typovarn-open's --help; in every Chinese, the Traditional
# too, which the Simplified catalogue serves.
for language in LANG=zh_CN.UTF-8 LANG=zh_TW.UTF-8 "LANG=en_US.UTF-8 LANGUAGE=zh"; do
  for program in typovarn typovarn-open; do
    help=$(run_case : "$program --help" 2>&1; cat "$work/out")
    check "$language $program --help" "$help"
    grep -q '^用法：' <<<"$help" || fail "[$language $program --help] not in Chinese: $help"
  done
done
language=
# The key names typovarn lists are all among the words that stay, so none passes unchecked.
for name in $(run_case "zel 80" "VPC_KEYS=bogus typovarn" | grep -oE '[a-z][a-z0-9]*' | sort -u); do
  [[ $allowed == *" $name "* ]] || [[ $name =~ ^(typovarn|bogus)$ ]] || fail "the key name '$name' is not among the allowed words"
done

# typovarn-open alone (no typovarn beside it or on PATH), and holding on a terminal.
mkdir -p "$work/alone/bin" "$work/alone/share"
cp "$launcher" "$work/alone/bin/"
cp -r "$prefix/share/locale" "$work/alone/share/"
output=$(env -i LOCPATH="$locpath" PATH=/usr/bin:/bin LANG=zh_CN.UTF-8 \
  "$work/alone/bin/typovarn-open" ZEL.COM 2>&1)
check "typovarn-open without typovarn" "$output"
grep -q . <<<"$output" || fail "[typovarn-open without typovarn] it said nothing"
if command -v script >/dev/null; then
  output=$(cd "$work/run" && env -i LOCPATH="$locpath" PATH="$prefix/bin:/usr/bin:/bin" \
    LANG=zh_CN.UTF-8 TERM=dumb script -qec "typovarn-open --hold notes.txt" /dev/null </dev/null |
    tr -d '\r')
  check "typovarn-open --hold" "$output"
  [ "$(wc -l <<<"$output")" -ge 2 ] || fail "[typovarn-open --hold] it did not hold: $output"
else
  echo "note: script not found (bsdutils); typovarn-open --hold on a terminal is unchecked"
fi

[ $failed -eq 0 ] && echo "no English left: $count messages of the catalogue, the runs above"
exit $failed
