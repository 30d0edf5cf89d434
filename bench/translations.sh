#!/usr/bin/env bash
# The cost of the message catalogue at start-up: typovarn installed with its catalogue
# (PREFIX/bin beside PREFIX/share/locale) and without one, under LANG=C and LANG=zh_CN.UTF-8,
# side by side with /bin/true; each on the main screen (Esc, no line through the catalogue) and on
# a folder without ZEL.COM (one line through it, the catalogue read). The locales come from
# localedef into a scratch folder (LOCPATH), as the tests make them.
# BEFORE, when given, is another typovarn (one that reads no catalogue) measured in the same runs.
# Usage: bench/translations.sh [path/to/build [path/to/before/typovarn]]
set -euo pipefail
build=$(realpath "${1:-build}")
before=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$(dirname "$0")/../tests/locale/generate_locales.sh" "$work/locales" zh_CN.UTF-8
for p in with without; do
  mkdir -p "$work/$p/bin" "$work/$p/share/locale"
  cp "$build/typovarn" "$work/$p/bin/"
done
cp -r "$build/locale/." "$work/with/share/locale/"
mkdir "$work/main" "$work/missing"
{ head -c 32 /dev/zero; printf '\000\001\003\002'; head -c 28 /dev/zero; } >"$work/main/ZEL.COM"
export LOCPATH=$work/locales VPC_DISPLAY=headless VPC_KEYS=Esc
for folder in main missing; do
  echo "== $folder"
  cd "$work/$folder"
  commands=(-n /bin/true /bin/true)
  for lang in C zh_CN.UTF-8; do
    [ -n "$before" ] && commands+=(-n "before LANG=$lang" "env LANG=$lang $before")
    for p in without with; do
      # hyperfine -N runs no shell: the locale goes in through env, for every typovarn row alike.
      commands+=(-n "$p catalogue LANG=$lang" "env LANG=$lang $work/$p/bin/typovarn")
    done
  done
  hyperfine -N -i --warmup 20 --runs 300 --export-csv "$work/$folder.csv" "${commands[@]}" >/dev/null 2>&1
  # CSV rows: command,mean,stddev,median,user,system,min,max, in seconds, in the order given.
  awk -F, 'NR > 1 { printf "  %-34s %.2f ms ± %.2f\n", $1, $2 * 1000, $3 * 1000 }' "$work/$folder.csv"
done
cd /
echo "== the line without ZEL.COM, with the catalogue, LANG=zh_CN.UTF-8"
(cd "$work/missing" && LANG=zh_CN.UTF-8 "$work/with/bin/typovarn" 2>&1 >/dev/null || true)
