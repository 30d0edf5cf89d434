#!/usr/bin/env bash
# typovarn.exe's window under Wine on the X server of DISPLAY (run.sh's Xvfb, which the Wine
# session started on; skipped without one): it opens, takes the keys xdotool types into it, Ctrl+F5 writes the machine's picture (pixel for pixel the Linux
# build's first screen), and a choice made with the keys is saved.
# Usage: window.sh TYPOVARN_EXE LINUX_TYPOVARN EMULATOR...
set -u
exe=$1 linux=$2
shift 2
emulator=("$@")
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run through run.sh" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

# ZEL.COM of 80 bytes, RECORD (hex) at offset 32.
zel_file() {
  python3 - "$1" "$2" <<'EOF'
import sys
data = bytearray((ord("c") + i * 5 + 3) & 0xFF for i in range(80))
data[32:36] = bytes.fromhex(sys.argv[2])
open(sys.argv[1], "wb").write(data)
EOF
}

mkdir "$work/win" "$work/linux"
zel_file "$work/win/ZEL.COM" 00010302
zel_file "$work/linux/ZEL.COM" 00010302
(cd "$work/linux" && VPC_DISPLAY=headless VPC_KEYS="snap:start.png Esc" "$linux" . >/dev/null 2>&1) ||
  fail "the Linux build's first screen"

cd "$work/win" || exit 1
"${emulator[@]}" "$exe" . >out 2>err &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name typovarn 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  fail "no window in 10 s: $(cat err)"
  kill "$pid"
  exit "$failed"
fi
# No window manager gives it the keys: it is focused by hand, and typed into once it draws.
xdotool windowfocus --sync "$window"
sleep 1
type_key() {
  xdotool key --window "$window" "$1"
  sleep 0.3
}
type_key ctrl+F5
for _ in $(seq 30); do
  compgen -G 'typovarn-*-1.png' >/dev/null && break
  sleep 0.1
done
for key in Return Down Return F2; do type_key "$key"; done
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "still running after F2"
  kill "$pid"
fi
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "status $status: $(cat err)"
cmp -s ZEL.COM <(zel_file /dev/stdout 01010302) ||
  fail "the choice was not saved: $(od -An -tx1 -j32 -N4 ZEL.COM)"
shot=$(compgen -G 'typovarn-*-1.png' | head -n 1)
if [ -z "$shot" ]; then
  fail "Ctrl+F5 wrote no snapshot: $(cat err)"
else
  grep -q "snapshot written to " err || fail "Ctrl+F5's line: $(cat err)"
  pixels=$(compare -metric AE "$shot" "$work/linux/start.png" null: 2>&1)
  [ "$pixels" = 0 ] || fail "Ctrl+F5's picture: $pixels pixels differ from the Linux build's"
fi
exit "$failed"
