#!/usr/bin/env bash
# A built tree has nothing left to do, and a touch rebuilds only what it must: a copy of the
# sources is built (without tests) with CXX, then `ninja -n` must say "no work to do"; inputs of
# generated files are touched and, rebuilt, each generated file is left as it was (written only
# when it changes); every step the rebuild runs was in what `ninja -n` listed before it, CMake
# itself not among them; and then there is nothing to do again.
# Usage: up_to_date_test.sh SOURCE_DIR CXX_COMPILER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source=$1 cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/src build=$work/build

# The sources as they are, tracked or new, without any build folder.
mkdir -p "$src"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$source/$f" ] && printf '%s\0' "$f"; done |
    tar -C "$source" --null -T - -cf - | tar -C "$src" -xf -
else
  tar -C "$source" --exclude='./build*' --exclude='./tests/web/node_modules' -cf - . |
    tar -C "$src" -xf -
fi

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
  -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; echo "FAIL: the copy does not configure" >&2; exit 1; }
ninja -C "$build" -j4 >"$work/build.log" 2>&1 ||
  { tail -n 30 "$work/build.log" >&2; echo "FAIL: the copy does not build" >&2; exit 1; }

# STEP: after a build, nothing is left to do.
nothing_to_do() {
  local dry
  dry=$(ninja -C "$build" -n 2>&1)
  grep -qx 'ninja: no work to do.' <<<"$dry" || fail "$1: ninja -n still has work: $(grep '^\[' <<<"$dry" | head -n 5)"
}
nothing_to_do "a fresh build"

# What is made from the touched files below, each only when its bytes change.
generated=(po/typovarn.pot locale/zh_CN/LC_MESSAGES/typovarn.mo man/typovarn.1.gz
  man/zh_CN/typovarn.1.gz changelog.Debian.gz)
touched=(pc/settings/keyscript.cpp po/zh_CN.po doc/typovarn.1 doc/typovarn.zh_CN.1
  dist/changelog.Debian program/menus/font_list.cpp)
# The clang route compiles GB2312 copies of the program: a touched file's copy comes out the same.
if [ -d "$build/gb2312" ]; then
  generated+=(gb2312/program/menus/font_list.cpp)
fi
stamps() {
  for g in "${generated[@]}"; do
    if [ -e "$build/$g" ]; then stat -c '%y %n' "$build/$g"; else echo "missing $g"; fi
  done
}
before=$(stamps)
grep -q '^missing' <<<"$before" && fail "not made by the build: $(grep '^missing' <<<"$before")"
sleep 1 # a rewritten file would get another time
for t in "${touched[@]}"; do touch "$src/$t"; done

dry=$(ninja -C "$build" -n 2>&1 | grep '^\[' | sed 's/^\[[0-9/]*\] //')
grep -qE '^Re-(running CMake|checking globbed)' <<<"$dry" && fail "a touch re-runs CMake"
ran=$(ninja -C "$build" -j4 2>&1) || { echo "$ran" >&2; fail "the rebuild failed"; }
ran=$(grep '^\[' <<<"$ran" | sed 's/^\[[0-9/]*\] //')
while IFS= read -r step; do
  [ -z "$step" ] || grep -qxF "$step" <<<"$dry" || fail "the rebuild ran a step ninja -n did not list: $step"
done <<<"$ran"
grep -q 'font_list\.cpp\.o' <<<"$dry" || fail "ninja -n does not list the touched program file's compile"

after=$(stamps)
[ "$before" = "$after" ] || fail "generated files written again though unchanged: $(diff <(echo "$before") <(echo "$after") | grep '^>')"
if [ -d "$build/gb2312" ] && grep -q 'font_list\.cpp\.o' <<<"$ran"; then
  fail "an unchanged GB2312 copy was compiled again"
fi
nothing_to_do "the rebuild after a touch"
exit $failed
