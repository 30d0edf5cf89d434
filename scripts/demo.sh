#!/usr/bin/env bash
# Builds typovarn and starts it on a demo ZEL.COM in ./demo (made when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >/dev/null
cmake --build build
mkdir -p demo
# A small file of our own, not a real word processor: 36 bytes and more, the record at offset 32.
[ -e demo/ZEL.COM ] || {
  printf 'typovarn demo file, not a program.\n' | head -c 32 > demo/ZEL.COM
  printf '\000\001\003\002' >> demo/ZEL.COM
  printf '\nThe four bytes before this line are the font record.\n' >> demo/ZEL.COM
}
cd demo && exec ../build/typovarn
