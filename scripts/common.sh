# Shell functions the build scripts share (web.sh, windows.sh): commands run side by side, and
# Debian's source packages unpacked for a cross build. Sourced, not run.

# Commands run side by side; await fails when any of them failed.
pids=()
background() {
  "$@" &
  pids+=($!)
}
await() {
  local failed=0
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  pids=()
  return $failed
}

# Debian's source of the package NAME, unpacked into FOLDER/NAME (patches applied, unless
# dpkg-source's OPTIONS say otherwise): debian_source FOLDER NAME [OPTIONS...]. apt reads a
# private sources list for this one call, so the machine's own apt set-up is left as it was.
debian_source() {
  local dir=$1 name=$2
  shift 2
  [ -d "$dir/$name" ] && return 0
  local mirror
  # The mirror the machine's own Debian entries use.
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    sed -nE 's,^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?(https?://[^[:space:]]*/debian)/?([[:space:]].*)?$,\3,p' |
    head -n1 || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  mkdir -p "$dir/apt/sources" "$dir/apt/lists/partial" "$dir/get-$name"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
    "$mirror" /usr/share/keyrings/debian-archive-keyring.gpg >"$dir/apt/sources/src.sources"
  local apt=(apt-get -q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$dir/apt/sources"
    -o "Dir::State::Lists=$dir/apt/lists" -o APT::Sandbox::User=root)
  # One update for every package of the folder; a second caller waits for the first's.
  (
    flock 9
    [ -e "$dir/apt/updated" ] || { "${apt[@]}" update >/dev/null && touch "$dir/apt/updated"; }
  ) 9>"$dir/apt/lock"
  (cd "$dir/get-$name" && "${apt[@]}" source --download-only "$name" >/dev/null)
  rm -rf "$dir/$name.tmp"
  dpkg-source "$@" -x "$dir/get-$name"/"$name"_*.dsc "$dir/$name.tmp" >"$dir/get-$name/unpack.log" 2>&1 ||
    { cat "$dir/get-$name/unpack.log" >&2; return 1; }
  mv "$dir/$name.tmp" "$dir/$name"
}
