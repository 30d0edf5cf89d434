#!/usr/bin/env bash
# Builds typovarn three times (Release; Debug with AddressSanitizer and UndefinedBehaviorSanitizer;
# Release with clang) and runs every test on each; then builds the web page and runs its tests in
# headless Chromium against the Release build; then the Windows build and its tests under Wine
# (TYPOVARN_WINDOWS=off leaves it out). TYPOVARN_WERROR=ON in the environment makes warnings errors (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
common=(-DTYPOVARN_WERROR="${TYPOVARN_WERROR:-OFF}")
for kind in release debug-sanitize clang-release; do
  case $kind in
    release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    debug-sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug -DTYPOVARN_SANITIZE=ON) ;;
    clang-release)
      flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  esac
  echo "== $kind"
  cmake -S . -B "build-$kind" -G Ninja -DTYPOVARN_TESTS=ON -DTYPOVARN_BENCH=ON "${common[@]}" \
    "${flags[@]}" >/dev/null
  cmake --build "build-$kind" -j "$jobs"
  ctest --test-dir "build-$kind" -j "$jobs" --output-on-failure --timeout 300
done
echo "== web"
TYPOVARN_NATIVE=$PWD/build-release/typovarn bash scripts/web.sh test
# The Windows build under Wine (doc/windows.md), its runs compared with the Release build's.
if [ "${TYPOVARN_WINDOWS:-on}" != off ]; then
  echo "== windows"
  TYPOVARN_NATIVE=$PWD/build-release/typovarn bash scripts/windows.sh test
fi
