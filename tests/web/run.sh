#!/usr/bin/env bash
# The page's tests. First the cut fonts against Debian's (the native program on both), then the
# page in headless Chromium against the native program on the same key scripts and demo bytes.
# Usage: run.sh [SITE_DIR]   (default build-web/site; scripts/web.sh test builds it first)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
site=$(realpath "${1:-$root/build-web/site}")
python=/usr/bin/python3 # Debian's, which has fontTools and freetype

# The native reference: the Release build, brought up to date.
if [ -z "${TYPOVARN_NATIVE:-}" ]; then
  [ -e "$root/build-release/build.ninja" ] ||
    cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build-release" --target typovarn >/dev/null
  export TYPOVARN_NATIVE=$root/build-release/typovarn
fi

# The fonts test runs the native program on copies of Debian's files, which its compiled-in glyph
# tables do not stand for: both sides render every glyph from the files.
echo "== web fonts"
(cd "$here" && "$python" -m unittest fonts_test)

echo "== web page"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
reference=$(mktemp -d)
trap 'rm -rf "$reference"' EXIT
"$python" "$here/native.py" reference "$reference"
cd "$here"
# One browser for each file of tests; a few files at a time.
TYPOVARN_SITE=$site TYPOVARN_REFERENCE=$reference node --test --test-concurrency="${TEST_JOBS:-4}" ./*.test.js
