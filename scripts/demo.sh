#!/usr/bin/env bash
# Builds typovarn and starts it on a demo ZEL.COM in ./demo (made when missing): in a window, or
# in this terminal where there is no desktop. With neither, says so and runs a short headless
# demo instead, which writes a snapshot of the font list and names it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >/dev/null
cmake --build build
mkdir -p demo
[ -e demo/ZEL.COM ] || bash scripts/demo_file.sh demo/ZEL.COM
cd demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || { [ -t 0 ] && [ -t 1 ]; }; then
  exec ../build/typovarn
fi
echo "demo: no desktop and no terminal to show the program in; a short headless run instead" >&2
VPC_DISPLAY=headless VPC_KEYS="Tab Down*3 snap:$PWD/demo.png Esc F4" ../build/typovarn
echo "demo: the font list, three libraries down, is in $PWD/demo.png" >&2
