#!/usr/bin/env bash
# The code map of doc/architecture.md against the tree: every tracked source file (C++, scripts,
# JavaScript, Python, CMake) has its line, and every file a line names exists.
# A line names its files in its first cell, in backquotes; `.cpp` after `pc/devices/vga.h` is pc/devices/vga.cpp.
# Usage: check_code_map.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source=$1
map=$source/doc/architecture.md

listed=$(awk -F'|' '/^\| `/ {
    n = split($2, names, ",")
    for (i = 1; i <= n; i++) {
      name = names[i]; gsub(/[ `]/, "", name)
      if (i > 1 && name ~ /^\.[a-z]+$/) { sub(/\.[^.\/]*$/, "", first); print first name; first = first name }
      else { print name; first = name }
    }
  }' "$map" | sort -u)
[ -n "$listed" ] || { echo "check_code_map: no code map in $map" >&2; exit 1; }

if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  tracked=$(git -C "$source" ls-files)
else
  tracked=$(cd "$source" && find . -path ./.git -prune -o -path './build*' -prune -o -type f -print |
    sed 's,^\./,,')
fi
sources=$(grep -E '(\.(cpp|h|js|py|sh|cmake)|(^|/)CMakeLists\.txt)$' <<<"$tracked" | sort -u)

while read -r f; do
  fail "check_code_map: $f has no line in doc/architecture.md"
done < <(comm -23 <(echo "$sources") <(echo "$listed") | grep .)
while read -r f; do
  [ -e "$source/$f" ] && continue
  fail "check_code_map: doc/architecture.md names $f, which does not exist"
done <<<"$listed"
exit $failed
