#!/usr/bin/env bash
# Runs a Windows program under Wine: CTest's cross-compiling emulator for the Windows build, at
# build time (the test lists) and in ctest. Usage: wine_run.sh PREFIX PROGRAM [ARGS...]
# PREFIX is the Wine prefix, made on first use (in the build tree). Wine needs a UTF-8 Unix
# locale even for wide file names: C.UTF-8, or TYPOVARN_WINE_LOCALE (compiled under LOCPATH),
# which also sets the user's UI language. A crash exits at once instead of opening the debugger's
# dialog, which would wait for a click that never comes.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=${TYPOVARN_WINE_LOCALE:-C.UTF-8}
if [ ! -e "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    [ -e "$prefix/system.reg" ] || wine wineboot --init >/dev/null 2>&1
  ) 9>"$prefix.lock"
fi
# A server kept for a while after the last program: without it each run waits about 2.5 s for
# the session's background processes to end. A second one for the same prefix exits at once.
wineserver -p30 </dev/null >/dev/null 2>&1 || true
exec wine "$@"
