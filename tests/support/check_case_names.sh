#!/usr/bin/env bash
# The names ctest gives the tests: gtest's own, the same from build to build, to be read and
# filtered by. A parameterised case named by its index has no name generator (support/
# case_name.h); a name with a blank or '#' carries its value as printed, raw bytes and heap
# addresses included. Usage: check_case_names.sh CTEST BUILD_DIR
set -u
ctest=$1 build=$2
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || fail "ctest lists no tests in $build"
while IFS= read -r name; do
  case $name in
  *[[:space:]#]*) fail "a name that carries its value: $name" ;;
  */[0-9]*) [[ ${name##*/} =~ ^[0-9]+$ ]] && fail "a case named by its index: $name" ;;
  esac
done <<<"$names"
exit $failed
