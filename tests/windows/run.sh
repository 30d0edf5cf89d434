#!/usr/bin/env bash
# The Windows build's tests under Wine (scripts/windows.sh test): ctest in BUILD, whose emulator
# is wine_run.sh, with one wineserver kept running for the whole run and stopped after it, on a
# virtual X server: the Wine session's desktop is made with the display of its first program, so
# the window's test can open a window only if the session started on one.
# Usage: run.sh BUILD
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TYPOVARN_WINE_XVFB:-}" ]; then
  export TYPOVARN_WINE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/run.sh" "$build"
fi
export WINEPREFIX=$build/wine WINEDEBUG=-all
# A server left from another run would have its session's desktop on another display, or none.
wineserver -k >/dev/null 2>&1 || true
# The prefix made, and its server started, before the tests start side by side.
"$here/wine_run.sh" "$WINEPREFIX" cmd /c exit 0
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
ctest --test-dir "$build" -j "${JOBS:-8}" --output-on-failure --timeout 120
