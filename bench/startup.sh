#!/usr/bin/env bash
# Whole-process start-up: from exec to the main screen drawn and exit, headless, side by side with
# a process that only starts and ends (/bin/true, the floor on this machine), then in a window
# under Xvfb to the first presented frame; peak memory of each. The settings are in the
# environment, so each run is one process.  Usage: bench/startup.sh [path/to/typovarn]
set -euo pipefail
bin=$(realpath "${1:-build/typovarn}")
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
cd "$work"
{ head -c 32 /dev/zero; printf '\000\001\003\002'; head -c 28 /dev/zero; } > ZEL.COM

echo "== headless: start, draw the main screen, Esc; against /bin/true"
(
  export VPC_DISPLAY=headless VPC_KEYS=Esc
  hyperfine -N --warmup 20 --runs 300 --export-csv "$work/headless.csv" \
    -n /bin/true /bin/true -n typovarn "$bin"
  # CSV rows: command,mean,stddev,... in seconds, in the order given.
  awk -F, 'NR == 2 { floor = $2 } NR == 3 { start = $2 }
    END { printf "headless start %.2f ms, /bin/true %.2f ms: %.1f times the floor\n",
          start * 1000, floor * 1000, start / floor }' "$work/headless.csv"
  /usr/bin/time -f 'peak RSS /bin/true: %M KB' /bin/true
  /usr/bin/time -f 'peak RSS headless: %M KB' "$bin" >/dev/null
)

echo "== window under Xvfb: start, present the main screen, Esc"
Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
(
  export DISPLAY=:97 VPC_KEYS=Esc
  hyperfine -N --warmup 5 --runs 100 "$bin"
  /usr/bin/time -f 'peak RSS window: %M KB' "$bin" >/dev/null
)
