#!/usr/bin/env bash
# The Windows build's tests under Wine (scripts/windows.sh test): ctest in BUILD, whose emulator
# is wine_run.sh, with one wineserver kept running for the whole run and stopped after it.
# Usage: run.sh BUILD
set -euo pipefail
build=$(cd "$1" && pwd)
export WINEPREFIX=$build/wine WINEDEBUG=-all
here=$(dirname "$0")
# The prefix made, and its server started, before the tests start side by side.
"$here/wine_run.sh" "$WINEPREFIX" cmd /c exit 0
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
ctest --test-dir "$build" -j "${JOBS:-8}" --output-on-failure --timeout 120
