#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (default 20 s), starting
# from its seeds in fuzz/corpus/NAME. Ends non-zero when a target finds a crash, a leak, a time-out
# or runs out of memory, naming the target and the file that keeps the input (under
# build-fuzz/artifacts/TARGET/); each target's full output is in build-fuzz/logs/TARGET.log.
# TYPOVARN_WERROR=ON in the environment makes compiler warnings errors (CI).
# Usage: scripts/fuzz.sh [seconds [target...]]
#        scripts/fuzz.sh --self-test   (runs targets that fail on purpose; ends 0 when each is caught)
set -euo pipefail
cd "$(dirname "$0")/.."

# What a target did, by the prefix libFuzzer gives the file of the input.
declare -A what=([crash]="found a crash" [leak]="found a leak" [timeout]="found a time-out"
  [oom]="ran out of memory")

if [ "${1:-}" = --self-test ]; then
  faults=(crash leak timeout oom)
  status=0
  out=$(TYPOVARN_FUZZ_SELFTEST=ON bash "$0" 5 "${faults[@]/#/fuzz_selftest_}" 2>&1) || status=$?
  printf '%s\n' "$out"
  problems=()
  [ "$status" -ne 0 ] || problems+=("the script ended 0")
  for f in "${faults[@]}"; do
    t=fuzz_selftest_$f
    line=$(grep -E "^fuzz: $t ${what[$f]}; its input is kept in build-fuzz/artifacts/$t/$f-" \
      <<<"$out" || true)
    if [ -z "$line" ]; then
      problems+=("no report of the $f in $t")
    elif [ ! -s "${line##* }" ]; then
      problems+=("$t's input ${line##* } is not there")
    fi
  done
  if [ ${#problems[@]} -ne 0 ]; then
    printf 'fuzz self-test FAILED: %s\n' "${problems[@]}"
    exit 1
  fi
  echo "fuzz self-test: every failure was reported with its input"
  exit 0
fi

seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -ne 0 ] || targets=(fuzz_sequence fuzz_keyscript fuzz_fontmap fuzz_machine)

bash scripts/deps.sh fuzz
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p"; then
  echo "fuzz: clang++ cannot build libFuzzer programs here"
  exit 1
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTYPOVARN_FUZZ=ON -DTYPOVARN_FUZZ_SELFTEST="${TYPOVARN_FUZZ_SELFTEST:-OFF}" \
  -DTYPOVARN_WERROR="${TYPOVARN_WERROR:-OFF}" \
  -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

# An input that runs longer than this is a time-out.
unit_timeout=$((seconds < 10 ? seconds : 10))
failed=()
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  corpus=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=("-dict=fuzz/$name.dict")
  artifacts=build-fuzz/artifacts/$t/
  log=build-fuzz/logs/$t.log
  rm -rf "$artifacts"
  mkdir -p "$artifacts" build-fuzz/logs
  echo "== $t for ${seconds}s"
  status=0
  "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout="$unit_timeout" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" "$corpus" "${seeds[@]}" \
    >"$log" 2>&1 || status=$?
  rm -rf "$corpus"
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|ERROR|SUMMARY' "$log" || true
  # The edges and features reached, from libFuzzer's last status line.
  last=$(grep -E '^#[0-9]+.* cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$last" ]; then
    cov=${last#* cov: }
    ft=${last#* ft: }
    echo "coverage: ${cov%% *} edges, ${ft%% *} features"
  fi
  if [ "$status" -ne 0 ]; then
    input=$(grep -oE "Test unit written to $artifacts(crash|leak|timeout|oom)-[0-9a-f]+" "$log" |
      tail -n 1 || true)
    input=${input#Test unit written to }
    if [ -n "$input" ]; then
      kind=$(basename "$input")
      # Where it happened: the first stack trace's frames in our own sources.
      sed -n '/== *ERROR/,$p' "$log" | grep -E '^ +#[0-9]+ ' | grep -F " $PWD/" | awk '!seen[$0]++' | head -n 8 || true
      echo "fuzz: $t ${what[${kind%%-*}]}; its input is kept in $input"
    else
      echo "fuzz: $t ended with status $status and kept no input; see $log"
    fi
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}"
  exit 1
fi
