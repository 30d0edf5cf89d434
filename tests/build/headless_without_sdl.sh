#!/usr/bin/env bash
# A headless build configures where SDL2's development files are missing: sdl2.pc is hidden from
# pkg-config, and the build must pick the window-less display and leave the window tests out.
# Usage: headless_without_sdl.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
source=$1 cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/missing_packages.sh"
hide_packages sdl2
configure_without "a headless build without SDL2" -DTYPOVARN_PLATFORM=headless
failed=0
grep -q 'no_window/no_window\.cpp' "$ninja_file" || { echo "FAIL: no_window.cpp is not built" >&2; failed=1; }
# Compiled, that is: xgettext reads the window's sources for the catalogue in every build.
grep -q 'sdl/window\.cpp\.o\|sdl_library\.cpp\.o' "$ninja_file" && { echo "FAIL: the SDL window is built" >&2; failed=1; }
grep -q 'window_tests' "$ninja_file" && { echo "FAIL: the window tests are built" >&2; failed=1; }
grep -qi 'SDL2' "$ninja_file" && { echo "FAIL: the build names SDL2" >&2; failed=1; }
exit $failed
