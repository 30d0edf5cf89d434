#!/usr/bin/env bash
# typovarn in a web page: the same program and machine compiled to WebAssembly with Debian's
# emscripten, as a static site in build-web/site.
# Usage: web.sh         build, then serve the site on 127.0.0.1 and print its address
#        web.sh build   build only
#        web.sh test    build, then run the browser tests
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
jobs=${JOBS:-6}

bash scripts/deps.sh web

# emcc runs its JavaScript optimizer with node, which finds Debian's acorn only through NODE_PATH.
# awk reads the whole list: a reader that stops at the first line leaves dpkg a broken pipe, which
# pipefail takes for a failure.
acorn=$(dpkg -L node-acorn | awk '/\/acorn\/package\.json$/ && !found { print; found = 1 }')
export NODE_PATH=$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}
# fontTools belongs to Debian's own python3, which may not be the first one on PATH.
python=/usr/bin/python3

source scripts/common.sh

# zlib, its C files compiled directly: its own CMake set-up fails under emcmake.
build_zlib() {
  local prefix=$out/deps
  [ -e "$prefix/lib/libz.a" ] && return 0
  debian_source "$out/src" zlib
  local src=$out/src/zlib obj=$out/obj/zlib
  mkdir -p "$obj" "$prefix/lib" "$prefix/include"
  cp "$src/zconf.h.included" "$obj/zconf.h" 2>/dev/null || cp "$src/zconf.h" "$obj/zconf.h"
  local files=(adler32 crc32 inflate inftrees inffast zutil)
  local objs=()
  for f in "${files[@]}"; do
    objs+=("$obj/$f.o")
    background emcc -Oz -c "$src/$f.c" -I"$obj" -I"$src" -o "$obj/$f.o"
  done
  await
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$src/zlib.h" "$obj/zconf.h" "$prefix/include/"
}

# FreeType with only the modules the machine uses: TrueType and CFF outlines (the font
# libraries, .ttf/.ttc/.otf), BDF bitmaps (the page's cut of the 16-dot text font, gunzipped by
# the machine), the autohinter (Debian's build hints unhinted TrueType fonts with it), the mono
# rasterizer. Options that only add formats or features the machine never asks for are off.
build_freetype() {
  local prefix=$out/deps
  # ftglyph and ftstroke: the rounded stand-ins' stroker.
  local files=(base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbitmap base/ftglyph
    base/ftstroke autofit/autofit truetype/truetype cff/cff bdf/bdf psaux/psaux psnames/psnames
    pshinter/pshinter sfnt/sfnt raster/raster)
  # Built again when the list of its parts changes.
  local stamp=$prefix/lib/libfreetype.parts
  [ -e "$prefix/lib/libfreetype.a" ] && [ "$(cat "$stamp" 2>/dev/null)" = "${files[*]}" ] &&
    return 0
  debian_source "$out/src" freetype
  local src=$out/src/freetype obj=$out/obj/freetype
  local include=$prefix/include/freetype2
  local config=$include/freetype/config
  mkdir -p "$obj" "$prefix/lib"
  rm -rf "$include"
  cp -r "$src/include" "$include"
  # One configuration for the library and for the code that includes its headers.
  cat >"$config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, bdf_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
  local off=(FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_MAC_FONTS
    FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG
    FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_ENVIRONMENT_PROPERTIES
    TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF
    TT_CONFIG_OPTION_SFNT_NAMES AF_CONFIG_OPTION_INDIC)
  local edits=()
  for o in "${off[@]}"; do edits+=(-e "s/^#define $o\b.*/#undef $o/"); done
  sed -i "${edits[@]}" "$config/ftoption.h"
  local objs=()
  for f in "${files[@]}"; do
    objs+=("$obj/${f//\//_}.o")
    background emcc -Oz -DFT2_BUILD_LIBRARY -I"$include" -c "$src/src/$f.c" -o "$obj/${f//\//_}.o"
  done
  await
  rm -f "$prefix/lib/libfreetype.a"
  emar rcs "$prefix/lib/libfreetype.a" "${objs[@]}"
  echo "${files[*]}" >"$stamp"
}

build_deps() {
  build_zlib
  build_freetype
}

# The program and the machine for the page, through the same CMake project as natively.
build_program() {
  emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTYPOVARN_PLATFORM=web -DTYPOVARN_TESTS=OFF -DTYPOVARN_BENCH=OFF \
    -DFREETYPE_LIBRARY="$out/deps/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIR_ft2build="$out/deps/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$out/deps/include/freetype2" \
    -DZLIB_LIBRARY="$out/deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$out/deps/include" \
    -DTYPOVARN_START_GLYPHS="$out/start_glyphs.cpp" \
    >"$out/cmake-configure.log" ||
    { cat "$out/cmake-configure.log" >&2; return 1; }
  # A name of the Asyncify list that the link does not find fails the link (cmake/asyncify_link.sh).
  cmake --build "$out/cmake" -j "$jobs" --target typovarn 2>&1 | tee "$out/build.log"
}

# The font files the machine reads, cut down to the characters the program shows (at their
# paths below the font root), packed into one file for the page.
build_fonts() {
  if [ ! -e tools/web/subset_fonts.py ]; then
    echo "web.sh: tools/web/subset_fonts.py is missing: no font data for the page" >&2
    return 1
  fi
  rm -rf "$out/fonts"
  "$python" tools/web/subset_fonts.py "$out/fonts"
}

# From the native build's own tools (the one the font cut used): the window's icon, for the page's
# app icons, and the start-up screen's glyphs rendered from the page's cut fonts (named as the
# page has them, under /usr/share), so that the page's start opens no scalable font either.
build_host_tools() {
  local native
  native=$("$python" tools/web/native_build.py window_icon_png gen_start_glyphs)
  mkdir -p "$out/icon"
  "$native/tools/window_icon_png" "$out/icon/window.png"
  "$native/tools/gen_start_glyphs" "$out/start_glyphs.cpp.new" "$out/fonts" /usr/share
  # Replaced only when it changed, so that an unchanged table compiles nothing.
  cmake -E copy_if_different "$out/start_glyphs.cpp.new" "$out/start_glyphs.cpp"
  rm "$out/start_glyphs.cpp.new"
}

# The page's scripts and style sheet as served: minified (names inside functions shortened,
# white space and comments dropped; the module's exported names and the DOM's are kept).
minify() {
  esbuild --minify --target=es2020 --log-level=warning --charset=utf8 "$@"
}

assemble() {
  local site=$out/site tmp=$out/site.tmp
  rm -rf "$tmp"
  mkdir -p "$tmp/demo"
  cp web/manifest.webmanifest "$tmp/"
  cp LICENSE "$tmp/LICENSE.txt"
  # The page with its words in it, in every language.
  "$python" tools/web/page_words.py web/index.html web/messages.json "$tmp/index.html"
  # The page's modules (web/page/) as one script.
  minify --bundle --format=iife web/page/main.js --outfile="$tmp/page.js"
  minify web/page.css --outfile="$tmp/page.css"
  # The page's catalogue, without the white space.
  "$python" -c 'import json, sys; json.dump(json.load(open(sys.argv[1], encoding="utf-8")), open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False, separators=(",", ":"))' web/messages.json "$tmp/messages.json"
  minify "$out/cmake/typovarn.js" --outfile="$tmp/typovarn.js.min"
  # Every function of the machine's script compiled while it streams in, off the page's thread
  # (Chromium's explicit compile hint), not when the first run first calls the machine's set-up.
  { echo '//# allFunctionsCalledOnLoad'; cat "$tmp/typovarn.js.min"; } >"$tmp/typovarn.js"
  rm "$tmp/typovarn.js.min"
  # The link optimizes for size once; binaryen's size passes run again to a fixed point on the
  # whole module, Asyncify's instrumentation included, take 2 KB (gzip) more.
  wasm-opt -Oz --converge "$out/cmake/typovarn.wasm" -o "$tmp/typovarn.wasm"
  # The fonts the machine reads before its first frame (the text cells'), and the scalable ones,
  # which until the program draws in them it only looks at, loaded after the code.
  "$python" tools/web/pack_files.py "$out/fonts" "$tmp/typovarn.data" "$tmp/fonts.data" fonts/X11/ unifont/
  "$python" tools/web/font_notices.py "$out/fonts" "$tmp/fonts.txt"
  "$python" tools/web/app_icons.py "$out/icon/window.png" "$tmp" 192 512
  bash scripts/demo_file.sh "$tmp/demo/ZEL.COM"
  # Last: the service worker names every other file and the version they make together.
  minify web/sw.js --outfile="$out/sw.js"
  "$python" tools/web/offline_site.py "$tmp" "$out/sw.js"
  rm -rf "$site"
  mv "$tmp" "$site"
}

serve() {
  local port=${PORT:-8000}
  echo "typovarn: http://127.0.0.1:$port/  (Ctrl-C stops the server)"
  exec "$python" -m http.server --bind 127.0.0.1 --directory "$out/site" "$port"
}

case "${1:-serve}" in
  build | serve | test) ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac
mkdir -p "$out"
build_deps
build_fonts
build_host_tools
build_program
assemble
case "${1:-serve}" in
  serve) serve ;;
  test) exec bash tests/web/run.sh "$out/site" ;;
esac
