#!/usr/bin/env bash
# The text mode as a person reads it: the main screen, the typeface list, the library list and the
# About box show, in the terminal at 80 x 25, every word that the same keys' screen text (text:)
# holds, each run on one row; the cursor stands on the selection. Pixels asked for where none can
# be shown give the words too; a resize draws them again.
# Usage: screens_test.sh TYPOVARN
set -u
typovarn=$1
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/tmux_session.sh"

# Every run of the screen text file $1 (its text, blanks aside) on some row of the screen.
holds_words() {
  local shown
  shown=$(screen | tr -d ' ')
  while IFS=$'\t' read -r _ _ _ _ _ _ _ _ _ text; do
    text=${text// /}
    [ -n "$text" ] || continue
    grep -qF -- "$text" <<<"$shown" || fail "$2: '$text' is not on the screen"
  done <"$1"
}

fresh_folder headless
steps=(main "" lists Tab library Down about F1)
script="" typed=()
for ((i = 0; i < ${#steps[@]}; i += 2)); do
  script+=" ${steps[i + 1]} text:$work/${steps[i]}.txt"
done
(cd "$work/headless" && VPC_DISPLAY=headless VPC_KEYS="$script Esc F4" "$typovarn" >/dev/null 2>&1)

fresh_folder live
start live
wait_for "ZEL"
for ((i = 0; i < ${#steps[@]}; i += 2)); do
  [ -n "${steps[i + 1]}" ] && keys "${steps[i + 1]}"
  sleep 0.5
  [ -s "$work/${steps[i]}.txt" ] || fail "no screen text for ${steps[i]}"
  holds_words "$work/${steps[i]}.txt" "${steps[i]}"
  # After Down in the library list the cursor is on the second library's row.
  if [ "${steps[i]}" = library ]; then
    row=$(pane '#{cursor_y}')
    screen | sed -n "$((row + 1))p" | grep -qF "仿宋简" ||
      fail "the cursor is on row $row, not the selection's"
  fi
done
# A resize draws the screen again at the new size, and back.
for size in "100 30" "80 25"; do
  read -r w h <<<"$size"
  tmux -S "$work/$socket" resize-window -x "$w" -y "$h"
  for _ in $(seq 50); do
    [ "$(screen | head -1 | tr -d '\n' | wc -m)" = "$w" ] && break
    sleep 0.1
  done
  [ "$(screen | head -1 | tr -d '\n' | wc -m)" = "$w" ] || fail "not drawn again at $w x $h"
  screen | grep -qF "版权所有 (C) typovarn" || fail "the About box is gone at $w x $h"
done
keys F4 Escape F4 # the About box closed, the font list left, the program ended
wait_end
# The window asked for by default became the terminal, said once.
[ "$(grep -c "no desktop to open a window on: the screen is shown in this terminal" "$work/err")" = 1 ] ||
  fail "the terminal instead of the window was not said once: $(cat "$work/err")"

# Pixels asked for where the terminal shows none (tmux): the words, and why, once the run ends.
fresh_folder pixels
start pixels VPC_TERMINAL=pixels
wait_for "宋体简 00"
keys F4
wait_end
grep -q "VPC_TERMINAL=pixels: this terminal shows no images" "$work/err" ||
  fail "no word of the pixels not shown: $(cat "$work/err")"
exit $failed
