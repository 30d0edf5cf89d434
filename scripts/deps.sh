#!/usr/bin/env bash
# Installs the Debian packages typovarn needs that are missing.
# Usage: deps.sh [build|test|fuzz|web|windows|all]
set -euo pipefail

build=(cmake ninja-build g++ pkg-config libfreetype-dev libpng-dev zlib1g-dev libsdl2-dev
  libgtest-dev libbenchmark-dev opencc libopencc1.1 gettext libtermkey-dev libchafa-dev)
# The host system's fonts: one list for this script, the package and its check.
mapfile -t fonts < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "$0")/../dist/font-packages" |
  awk '$2 != "suggests" { print $1 }')
# The window tests (with and without a window manager), the package check, the clang build, the
# start-up benchmark, the translation tests (the sources of the locales they compile), the
# documents checked against their twins and the terminal tests (tmux, and xterm for the pixels).
tests=(xvfb xdotool x11-utils openbox imagemagick libx11-dev man-db dpkg-dev file binutils
  desktop-file-utils shared-mime-info clang hyperfine lintian locales python3 tmux xterm)
# The fuzz targets: clang and its libFuzzer runtime.
fuzz=(clang libclang-rt-dev)
# The web page: emscripten (its optimizer needs acorn), Debian's sources of zlib and FreeType
# unpacked by dpkg-source, font subsets cut by fontTools (glyphs read back through FreeType), a
# browser and Node.js for the page's tests, esbuild to minify the page's scripts.
web=(emscripten node-acorn binaryen dpkg-dev python3 python3-fonttools python3-freetype chromium
  opencc nodejs esbuild)
# Windows: the 64-bit mingw-w64 compilers of the posix thread model only (the metapackage brings
# both models for both widths, three times the size), Debian's zlib built for it, the sources of
# the other libraries unpacked by dpkg-source, the page's font cut (fontTools, freetype), Wine (its
# wine wrapper and the 64-bit loader) and a virtual X server for the window, zip for the package,
# ImageMagick to compare typovarn.exe's snapshots with the Linux build's.
windows=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev dpkg-dev python3 python3-fonttools python3-freetype
  wine wine64 xvfb xdotool zip imagemagick)

case "${1:-build}" in
  build) wanted=("${build[@]}" "${fonts[@]}") ;;
  test) wanted=("${build[@]}" "${fonts[@]}" "${tests[@]}") ;;
  fuzz) wanted=("${build[@]}" "${fonts[@]}" "${fuzz[@]}") ;;
  web) wanted=("${build[@]}" "${fonts[@]}" "${web[@]}") ;;
  windows) wanted=("${build[@]}" "${fonts[@]}" "${windows[@]}") ;;
  all) wanted=("${build[@]}" "${fonts[@]}" "${tests[@]}" "${fuzz[@]}" "${web[@]}" "${windows[@]}") ;;
  *) echo "usage: $0 [build|test|fuzz|web|windows|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Debian's nodejs comes without npm (another build of nodejs may bring its own).
case "${1:-build}" in web | all) command -v npm >/dev/null || missing+=(npm) ;; esac
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
