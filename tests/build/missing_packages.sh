# Sourced by the build tests of a machine without some packages' development files. The caller
# sets $work, $source and $cxx.

# pkg-config's own folders copied into $work/pc without the .pc files of the packages named, and
# pkg-config pointed there.
hide_packages() {
  mkdir -p "$work/pc"
  local d p
  for d in $(pkg-config --variable pc_path pkg-config | tr : ' '); do
    [ -d "$d" ] && cp -rL "$d"/. "$work/pc/" 2>/dev/null || true
  done
  for p in "$@"; do rm -f "$work/pc/$p.pc"; done
  export PKG_CONFIG_LIBDIR=$work/pc
  for p in "$@"; do
    if pkg-config --exists "$p"; then
      echo "FAIL: $p.pc still visible" >&2
      exit 1
    fi
  done
}

# Configures $source in $work/build with $cxx and the options given, tests on; fails, saying
# what ($1), when it does not configure. Sets $ninja_file.
configure_without() {
  local what=$1
  shift
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DTYPOVARN_TESTS=ON \
    -DTYPOVARN_BENCH=OFF "$@" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log" >&2
    echo "FAIL: $what does not configure" >&2
    exit 1
  }
  ninja_file=$work/build/build.ninja
}
