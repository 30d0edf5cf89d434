#!/usr/bin/env bash
# Whole-process start-up: from exec to the first presented frame and exit, headless and in a
# window under Xvfb, with peak memory. Usage: bench/startup.sh [path/to/typovarn]
set -euo pipefail
bin=$(realpath "${1:-build/typovarn}")
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
cd "$work"
{ head -c 32 /dev/zero; printf '\000\001\003\002'; head -c 28 /dev/zero; } > ZEL.COM

echo "== headless: start, draw the main screen, Esc"
hyperfine -N --warmup 10 --runs 200 "env VPC_DISPLAY=headless VPC_KEYS=Esc $bin"
/usr/bin/time -f 'peak RSS headless: %M KB' env VPC_DISPLAY=headless VPC_KEYS=Esc "$bin" >/dev/null

echo "== window under Xvfb: start, present the main screen, Esc"
Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=:97
hyperfine -N --warmup 5 --runs 100 "env VPC_KEYS=Esc $bin"
/usr/bin/time -f 'peak RSS window: %M KB' env VPC_KEYS=Esc "$bin" >/dev/null
