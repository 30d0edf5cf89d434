#!/usr/bin/env bash
# doc/fonts.md against dist/font-packages, the one list of the fonts' packages: every package of
# the list is told of there, and every package its tables give a library's font from is listed.
# Usage: check_font_packages.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source=$1
doc=$source/doc/fonts.md
listed=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$source/dist/font-packages" | awk '{ print $1 }')
[ -n "$listed" ] || { echo "check_font_packages: dist/font-packages names no package" >&2; exit 1; }
names='(x?fonts-[a-z0-9-]*[a-z0-9]|unifont|texlive-[a-z-]*[a-z])'
while read -r p; do
  grep -qwF -- "$p" "$doc" || fail "check_font_packages: doc/fonts.md does not name $p"
done <<<"$listed"
while read -r p; do
  grep -qx -- "$p" <<<"$listed" ||
    fail "check_font_packages: doc/fonts.md takes fonts from $p, which dist/font-packages lacks"
done < <(grep '^|' "$doc" | grep -oE "\b$names\b" | sort -u)
exit $failed
