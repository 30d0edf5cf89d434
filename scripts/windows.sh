#!/usr/bin/env bash
# typovarn for Windows: the same program and machine cross-built with Debian's mingw-w64 (64-bit,
# posix threads) into build-windows, its third-party libraries built statically from Debian's
# sources into build-windows/deps, tested under Wine.
# Usage: windows.sh build   build typovarn.exe and its zip
#        windows.sh test    build, then run the tests under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
deps=$out/deps
jobs=${JOBS:-8}
# The libraries are built side by side: a share of the jobs each.
library_jobs=$((jobs / 4 > 0 ? jobs / 4 : 1))
triple=x86_64-w64-mingw32
python=/usr/bin/python3

case "${1:-}" in
  build | test) ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

bash scripts/deps.sh windows
source scripts/common.sh

# Every CMake-built library the same way: static, Release, found by the program's configure in $deps.
cmake_library() {
  local name=$1 src=$2
  shift 2
  cmake -S "$src" -B "$out/obj/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake" \
    -DTYPOVARN_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@" \
    >"$out/obj/$name.log" 2>&1 &&
    cmake --build "$out/obj/$name" -j "$library_jobs" >>"$out/obj/$name.log" 2>&1 &&
    cmake --install "$out/obj/$name" >>"$out/obj/$name.log" 2>&1 ||
    { tail -n 40 "$out/obj/$name.log" >&2; echo "windows.sh: $name failed ($out/obj/$name.log)" >&2; return 1; }
}

# SDL2 as the one library loaded at run time (pc/sdl/ loads it only for a window): SDL2.dll beside
# the executable, lean, with only what a window in software and its keys need.
# Stripped, as CPack strips the executable: the package ships it as it is.
build_sdl2() {
  if [ ! -e "$deps/bin/SDL2.dll" ]; then
    debian_source "$out/src" libsdl2
    local off=()
    for part in AUDIO JOYSTICK HAPTIC HIDAPI SENSOR POWER RENDER FILESYSTEM LOCALE MISC VULKAN \
      OPENGL OPENGLES DIRECTX WASAPI RENDER_D3D; do off+=("-DSDL_$part=OFF"); done
    cmake_library sdl2 "$out/src/libsdl2" -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_SHARED=ON \
      -DSDL_STATIC=OFF -DSDL_TEST=OFF "${off[@]}" || return 1
  fi
  "$triple-strip" --strip-unneeded "$deps/bin/SDL2.dll"
}

build_freetype() {
  [ -e "$deps/lib/libfreetype.a" ] && return 0
  debian_source "$out/src" freetype
  cmake_library freetype "$out/src/freetype" -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="/usr/$triple/lib/libz.a"
}

build_libpng() {
  [ -e "$deps/lib/libpng16.a" ] && return 0
  debian_source "$out/src" libpng1.6
  cmake_library libpng "$out/src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="/usr/$triple/lib/libz.a"
}

# gettext's runtime alone (intl/), without iconv, which mingw lacks: the catalogues are UTF-8 and
# come out as they are. Debian's patches would make make rerun automake, so they stay off.
build_libintl() {
  [ -e "$deps/lib/libintl.a" ] && return 0
  debian_source "$out/src" gettext --skip-patches
  local obj=$out/obj/gettext
  mkdir -p "$obj"
  (cd "$obj" && "$out/src/gettext/gettext-runtime/configure" --host=$triple --prefix="$deps" \
    --disable-shared --enable-static --disable-libasprintf --disable-java --disable-csharp \
    --disable-openmp --disable-c++ CC=$triple-gcc-posix CXX=$triple-g++-posix) \
    >"$out/obj/gettext.log" 2>&1 &&
    make -C "$obj/intl" -j "$library_jobs" install >>"$out/obj/gettext.log" 2>&1 ||
    { tail -n 40 "$out/obj/gettext.log" >&2; echo "windows.sh: libintl failed ($out/obj/gettext.log)" >&2; return 1; }
}

# GoogleTest for the tests, from Debian's own copy of its sources.
build_googletest() {
  [ -e "$deps/lib/libgtest.a" ] && return 0
  cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
}

build_deps() {
  mkdir -p "$out/obj" "$deps"
  local start=$SECONDS
  background build_sdl2
  background build_freetype
  background build_libpng
  background build_libintl
  background build_googletest
  await
  [ $((SECONDS - start)) -lt 2 ] || echo "windows.sh: libraries built in $((SECONDS - start)) s"
}

# From the native build's own tools: the window's icon as a Windows icon, and the fonts the
# machine reads cut to the characters the program shows (the page's cut) with their notices; and
# its typovarn, which the tests compare typovarn.exe's runs with.
build_host_tools() {
  local native
  native=$("$python" tools/web/native_build.py window_icon_png typovarn)
  linux_typovarn=$native/typovarn
  mkdir -p "$out/icon"
  "$native/tools/window_icon_png" "$out/icon/typovarn.ico"
  if [ ! -e "$out/fonts.done" ]; then
    rm -rf "$out/fonts"
    "$python" tools/web/subset_fonts.py "$out/fonts"
    "$python" tools/web/font_notices.py "$out/fonts" "$out/fonts.txt"
    touch "$out/fonts.done"
  fi
}

# The program: configured once, then built; what cannot be built yet is said in one list.
build_program() {
  local build=$out/cmake
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake" \
    -DTYPOVARN_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DTYPOVARN_PLATFORM=windows \
    -DTYPOVARN_TESTS=ON -DTYPOVARN_BENCH=OFF -DTYPOVARN_WERROR="${TYPOVARN_WERROR:-OFF}" \
    -DZLIB_LIBRARY="/usr/$triple/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triple/include" \
    -DTYPOVARN_CROSS_ICON="$out/icon/typovarn.ico" -DTYPOVARN_WINDOWS_FONTS="$out/fonts" \
    -DTYPOVARN_WINDOWS_FONT_NOTICES="$out/fonts.txt" -DTYPOVARN_LINUX_TYPOVARN="$linux_typovarn" \
    >"$out/cmake-configure.log" 2>&1 ||
    { cat "$out/cmake-configure.log" >&2; return 1; }
  # -k 0: everything that compiles is compiled, so the list of what does not is whole.
  if ! cmake --build "$build" -j "$jobs" -- -k 0 >"$out/build.log" 2>&1; then
    echo "windows.sh: the build failed; the files that did not compile, with their first error:" >&2
    grep -E '^[^ :]+\.(cpp|h):[0-9]+:[0-9]+: error:' "$out/build.log" |
      sed -E "s,^$root/,," | sort -t: -k1,1 -u >&2 || true
    echo "windows.sh: the whole log: $out/build.log" >&2
    # The package's other files, staged as the zip would hold them.
    rm -rf "$out/stage"
    cmake --install "$build" --component data --prefix "$out/stage" >"$out/stage.log" 2>&1 &&
      echo "windows.sh: the package without typovarn.exe is staged in $out/stage" >&2
    return 1
  fi
  (cd "$build" && cpack -G ZIP >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log" >&2; return 1; }
  ls "$build"/typovarn-*.zip
}

mkdir -p "$out"
build_deps
build_host_tools
case "$1" in
  build) build_program ;;
  test)
    # What builds is tested even while the rest does not; a build that failed fails the run.
    built=0
    build_program || built=$?
    bash tests/windows/run.sh "$out/cmake"
    [ "$built" -eq 0 ] || { echo "windows.sh: the tests that built passed; the build did not" >&2; exit 1; }
    ;;
esac
