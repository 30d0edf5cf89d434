#!/usr/bin/env bash
# Builds typovarn and starts it on a demo ZEL.COM in ./demo (made when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >/dev/null
cmake --build build
mkdir -p demo
[ -e demo/ZEL.COM ] || bash scripts/demo_file.sh demo/ZEL.COM
cd demo && exec ../build/typovarn
