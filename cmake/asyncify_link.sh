#!/usr/bin/env bash
# The page's link (cmake/web.cmake), failed when its Asyncify list names a function that the
# linked module does not have: one renamed, or inlined into its caller since. Uninstrumented, the
# wait under it would break in the page, not here.
# Usage: asyncify_link.sh LINK-COMMAND... (a launcher of the link rule: the command follows)
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>"$log"
status=$?
cat "$log" >&2
[ "$status" -eq 0 ] || exit "$status"
# Binaryen's words for a name ("non-existing function name") or a pattern ("non-matching
# pattern") of the list that matched no function of the module.
missing=$(grep 'Asyncify addlist contained a non-' "$log")
[ -z "$missing" ] && exit 0
echo "asyncify_link.sh: the Asyncify list names functions the link does not have; name them as" \
  "linked, after inlining (program/CMakeLists.txt, pc/CMakeLists.txt):" >&2
echo "$missing" >&2
# Nothing is left that a later build would take for done.
output=
while [ $# -gt 0 ]; do
  [ "$1" = -o ] && [ $# -gt 1 ] && output=$2
  shift
done
[ -n "$output" ] && rm -f "$output" "${output%.js}.wasm"
exit 1
