#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (default 20 s).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang++ has no libFuzzer runtime here; skipped"
  exit 0
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTYPOVARN_FUZZ=ON -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >/dev/null
targets=(fuzz_sequence fuzz_keyscript fuzz_fontmap)
cmake --build build-fuzz --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/${t#fuzz_}" ] && seeds=("fuzz/corpus/${t#fuzz_}")
  dict=()
  [ -f "fuzz/${t#fuzz_}.dict" ] && dict=("-dict=fuzz/${t#fuzz_}.dict")
  echo "== $t for ${seconds}s"
  "build-fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" "$corpus" "${seeds[@]}" 2>&1 | grep -E '^stat::(number_of_executed_units|peak_rss_mb)|ERROR|SUMMARY' || true
  status=${PIPESTATUS[0]}
  rm -rf "$corpus"
  [ "$status" -eq 0 ] || { echo "fuzz: $t failed"; exit 1; }
done
