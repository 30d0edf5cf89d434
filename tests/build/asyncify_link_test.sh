#!/usr/bin/env bash
# The page's link through cmake/asyncify_link.sh, with stand-ins for em++ that write an output
# and say what binaryen says: a name or a pattern of the Asyncify list that the module lacks
# fails the link with a line that says where the list is, and leaves no output behind; a link
# without such a line, or one that fails, is passed through as it is.
# Usage: asyncify_link_test.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
link=$1/cmake/asyncify_link.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A linker that writes typovarn.js and typovarn.wasm, prints SAYS on standard error, exits STATUS.
linker() {
  printf '%s\n' "$1" >says
  printf '#!/bin/sh\necho js >typovarn.js; echo wasm >typovarn.wasm\ncat says >&2\nexit %s\n' "$2" >em++
  chmod +x em++
}

while IFS='|' read -r what says status want kept; do
  rm -f typovarn.js typovarn.wasm
  linker "$says" "$status"
  err=$(bash "$link" ./em++ -O3 -o typovarn.js main.o 2>&1)
  got=$?
  [ "$got" = "$want" ] || fail "$what: status $got, not $want"
  grep -qF -- "$says" <<<"$err" || fail "$what: the linker's own words are not passed on"
  if [ "$kept" = yes ]; then
    [ -e typovarn.js ] && [ -e typovarn.wasm ] || fail "$what: the output is gone"
  else
    [ ! -e typovarn.js ] && [ ! -e typovarn.wasm ] || fail "$what: an output is left for a later build to take"
    grep -q 'program/CMakeLists.txt' <<<"$err" || fail "$what: the failure does not say where the list is"
  fi
done <<'CASES'
a name the module lacks|warning: Asyncify addlist contained a non-existing function name: HELPER() (HELPER\28\29)|0|1|no
a pattern matching nothing|warning: Asyncify addlist contained a non-matching pattern: std::x*|0|1|no
a clean link|warning: some other warning|0|0|yes
a link that fails on its own|em++: error: undefined symbol: f|3|3|yes
CASES
exit $failed
