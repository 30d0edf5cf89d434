# Sourced by the build tests: pkg-config's own folders copied into $work/pc without the .pc files
# of the packages named, and pkg-config pointed there, as on a machine without their development
# files. The caller sets $work.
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
