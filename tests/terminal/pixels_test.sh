#!/usr/bin/env bash
# The pixels mode in a terminal that shows sixels and says so when asked (xterm as a VT340, in a
# virtual X server): the screen drawn exactly, every PC pixel one device pixel at the whole scale
# that fits, as the headless snapshot has it; a key redraws it; F4 ends the run.
# Usage: pixels_test.sh TYPOVARN
set -u
typovarn=$1
source "$(dirname "$0")/../support/checks.sh"
for tool in Xvfb xterm xdotool convert import python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir "$work/run"
bash "$(dirname "$0")/../../scripts/demo_file.sh" "$work/run/ZEL.COM"
cp "$work/run/ZEL.COM" "$work/ZEL.COM"

# Where the screenshot $2 holds the snapshot $1 pixel for pixel; fails when it holds it nowhere.
holds_picture() {
  convert "$1" -depth 8 rgb:"$work/want.rgb" &&
    convert "$2" -depth 8 rgb:"$work/got.rgb" || return 1
  python3 - "$work/want.rgb" "$(identify -format '%w %h' "$1")" \
    "$work/got.rgb" "$(identify -format '%w %h' "$2")" <<'PY'
import sys
want, (ww, wh) = open(sys.argv[1], 'rb').read(), map(int, sys.argv[2].split())
got, (gw, gh) = open(sys.argv[3], 'rb').read(), map(int, sys.argv[4].split())
# A sixel's colours are whole percentages: each channel within 6 of the PC's.
def near(a, b): return all(abs(p - q) <= 6 for p, q in zip(a, b))
def px(buf, w, x, y): return buf[(y * w + x) * 3:(y * w + x) * 3 + 3]
samples = [(x, y) for y in range(0, wh, 37) for x in range(0, ww, 29)]
for dy in range(0, gh - wh + 1):
    for dx in range(0, gw - ww + 1):
        if all(near(px(want, ww, x, y), px(got, gw, x + dx, y + dy)) for x, y in samples):
            sys.exit(0 if all(near(want[(y * ww + x) * 3:(y * ww + x) * 3 + 3],
                                   got[((y + dy) * gw + x + dx) * 3:((y + dy) * gw + x + dx) * 3 + 3])
                              for y in range(wh) for x in range(ww)) else 1)
sys.exit(1)
PY
}

(cd "$work" && VPC_DISPLAY=headless VPC_KEYS="snap:$work/main.png Tab Down snap:$work/moved.png Esc F4" \
  "$typovarn" >/dev/null 2>&1)
# The fixed font's cells are 6 x 13: 120 x 44 of them hold 640 x 480 and a row.
xterm -ti vt340 -geometry 120x44+0+0 -e sh -c \
  "cd '$work/run' && env -u DISPLAY VPC_TERMINAL=pixels '$typovarn' 2>../err; echo \$? >../status" &
window=""
# The waits are long enough for a loaded CI machine; each ends as soon as its condition holds.
for _ in $(seq 200); do
  window=$(xdotool search --class xterm 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { fail "no xterm window"; exit $failed; }

# Waits up to 30 s for the window to show snapshot $1.
shows() {
  for _ in $(seq 60); do
    import -window "$window" "$work/shot.png" 2>/dev/null && holds_picture "$1" "$work/shot.png" &&
      return 0
    sleep 0.5
  done
  return 1
}
shows "$work/main.png" || fail "the main screen is not shown exactly: $(cat "$work/err")"
xdotool windowfocus "$window" 2>/dev/null
xdotool key Tab Down 2>/dev/null
shows "$work/moved.png" || fail "the screen after Tab Down is not shown exactly"
xdotool key Escape 2>/dev/null
# An Esc the program has not yet read when F4's sequence comes would be read with it as Alt+F4.
sleep 2
xdotool key F4 2>/dev/null
for _ in $(seq 200); do [ -s "$work/status" ] && break; sleep 0.1; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "F4 did not end the run with 0: $(cat "$work/err")"
grep -q "shows no images" "$work/err" && fail "the terminal's sixels were not seen: $(cat "$work/err")"
exit $failed
