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

# The cut fonts' reference renders every glyph from the fonts, as the page does: no glyph tables
# of the build machine's fonts, which would stand for Debian's and make no lookups in them.
rendering=$root/build-web-native
[ -e "$rendering/build.ninja" ] ||
  cmake -S "$root" -B "$rendering" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTYPOVARN_GLYPH_TABLES=OFF \
    -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF >/dev/null
cmake --build "$rendering" --target typovarn >/dev/null

echo "== web fonts"
(cd "$here" && TYPOVARN_NATIVE=$rendering/typovarn "$python" -m unittest fonts_test)

echo "== web page"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
reference=$(mktemp -d)
trap 'rm -rf "$reference"' EXIT
"$python" "$here/native.py" reference "$reference"
cd "$here"
TYPOVARN_SITE=$site TYPOVARN_REFERENCE=$reference node --test page.test.js
