#!/usr/bin/env bash
# A desktop build configures and builds its machine where libtermkey's and libchafa's development
# files are missing: the terminal's stand-in is built, the terminal back end, its tests and its
# libraries are left out. Usage: without_terminal.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
source=$1 cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/missing_packages.sh"
hide_packages termkey chafa
configure_without "a build without libtermkey and libchafa"
failed=0
grep -q 'vpc_no_terminal\.dir/no_terminal\.cpp\.o' "$ninja_file" || { echo "FAIL: no_terminal.cpp is not built" >&2; failed=1; }
grep -q 'vpc_terminal\.dir/' "$ninja_file" &&
  { echo "FAIL: the terminal back end is built" >&2; failed=1; }
grep -q 'terminal_keys_test\|terminal\.screens' "$ninja_file" "$work/build/tests/CTestTestfile.cmake" \
  "$work/build/tests/terminal/CTestTestfile.cmake" 2>/dev/null && { echo "FAIL: the terminal tests are built" >&2; failed=1; }
grep -q -- '-ltermkey\|-lchafa\|libtermkey\|libchafa' "$ninja_file" &&
  { echo "FAIL: the build links the terminal's libraries" >&2; failed=1; }
# The machine itself builds, with the stand-in.
cmake --build "$work/build" --target vpc_machine >"$work/build.log" 2>&1 || {
  tail -20 "$work/build.log" >&2
  echo "FAIL: the machine does not build without the terminal's libraries" >&2
  failed=1
}
exit $failed
