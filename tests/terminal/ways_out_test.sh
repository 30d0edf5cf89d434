#!/usr/bin/env bash
# The terminal given back as it was, whichever way the run ends: its modes (stty) as before, the
# alternate screen left, the cursor shown, and what the program wrote to standard output shown
# after the screen. A stop gives it back until the run goes on, which draws the screen again.
# Usage: ways_out_test.sh TYPOVARN
set -u
typovarn=$1
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/tmux_session.sh"

# The pane as the run left it, after the way out $1.
given_back() {
  cmp -s "$work/before" "$work/after" ||
    fail "$1: the terminal's modes were '$(cat "$work/before")', are '$(cat "$work/after")'"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "$1: the alternate screen is still on"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$1: the cursor is still hidden"
}

# Way out, environment, what ends the run (keys, or a signal), the status expected, and a word
# standard output or error must then show on the terminal.
cases=(
  "F2|||F2|0|KORVA"
  "F3|PATH=$work/bin:$PATH||F3|0|the command ran"
  "F4|||F4|0|KORVA"
  "Esc in the library list, then F4|||Tab Escape F4|0|KORVA"
  "SIGINT|||INT|130|KORVA"
  "SIGTERM|||TERM|143|KORVA"
  "SIGHUP|||HUP|129|KORVA"
  "a refused setting|VPC_SCALE=0|refused||2|VPC_SCALE"
  "a failed start|VPC_ADAPTER=ega|refused||5|VGA"
  "the stack running out|VPC_KEYS=F1*5000|refused||5|stack ran out"
)
# The command F3 runs: it finds the terminal as it was, and shows a line on it.
mkdir -p "$work/bin"
printf '#!/bin/sh\nstty -g >"%s/during"\necho the command ran\n' "$work" >"$work/bin/zel"
chmod +x "$work/bin/zel"

for c in "${cases[@]}"; do
  IFS='|' read -r name env starts how expected word <<<"$c"
  fresh_folder run
  runner=""
  [ "$name" = "the stack running out" ] && runner="prlimit --stack=280000 --"
  start run "$env"
  if [ "$starts" != refused ]; then
    wait_for "ZEL" || continue
    case $how in
    [A-Z][A-Z]*[A-Z]) kill -s "$how" "$(program_pid)" ;;
    *) keys $how ;;
    esac
  fi
  wait_end
  [ "$expected" = "*" ] || [ "$status" = "$expected" ] ||
    fail "$name: ended with $status, not $expected: $(cat "$work/err")"
  given_back "$name"
  # The stack runs out a few hundred About boxes deep, the screen shown.
  if [ "$name" = "the stack running out" ]; then
    grep -qF $'\e[?1049h' "$work/pane.log" || fail "$name: the screen was never shown"
  fi
  if [ "$how" = F3 ]; then
    cmp -s "$work/before" "$work/during" || fail "F3: the command found the terminal's modes changed"
  fi
  { screen; cat "$work/err"; } | grep -qF "$word" || fail "$name: '$word' was not shown"
done

# A line on standard error while the screen is up (Ctrl+F5's snapshot), when standard error is the
# terminal: shown after the screen, where it can be read, not drawn over it and gone with it.
fresh_folder run
errors=terminal start run ""
if wait_for "ZEL"; then
  keys C-F5
  sleep 1
  screen | grep -qF "snapshot written to" && fail "standard error's line was drawn over the screen"
  keys F4
  wait_end
  [ "$status" = 0 ] || fail "Ctrl+F5 then F4 ended with $status"
  given_back "Ctrl+F5 then F4"
  screen | grep -qF "snapshot written to $work/run/typovarn-" ||
    fail "the snapshot's line was not shown after the screen"
  python3 - "$work/pane.log" <<'PY' || fail "the snapshot's line came before the screen was left"
import sys
log = open(sys.argv[1], 'rb').read()
sys.exit(0 if log.rfind(b'\x1b[?1049l') < log.find(b'snapshot written to') else 1)
PY
fi

# Memory running out, at the limits of the address space where the program starts but cannot
# finish (AddressSanitizer reserves terabytes at start: no run starts under any such limit).
if grep -q __asan_init "$typovarn"; then
  echo "memory's limits are not tried under AddressSanitizer" >&2
else
  ran_out=0
  for kib in $(seq 6000 250 12000); do
    fresh_folder run
    runner="prlimit --as=$((kib * 1024)) --" start run "VPC_KEYS='Enter Down Enter F1 Esc F2'"
    wait_end
    grep -qF "out of memory; the run was stopped" "$work/err" || continue
    grep -qF $'\e[?1049h' "$work/pane.log" && ran_out=$((ran_out + 1))
    given_back "memory running out at $kib KiB"
  done
  [ $ran_out -gt 0 ] || fail "memory never ran out with the screen in the terminal"
  echo "memory ran out with the screen in the terminal at $ran_out limits" >&2
fi

# Ctrl+Z in an interactive shell gives the terminal back; fg takes it and draws the screen again.
fresh_folder run
rm -f "$work/status"
tmux -S "$work/$socket" kill-server 2>/dev/null
socket="typovarn-test-$$-stop"
tmux -S "$work/$socket" -f /dev/null new-session -d -x 80 -y 25 "env -u DISPLAY -u WAYLAND_DISPLAY PS1='$ ' bash --norc --noprofile -i"
line() {
  tmux -S "$work/$socket" send-keys -l "$1"
  tmux -S "$work/$socket" send-keys Enter
}
line "cd '$work/run' && stty -g >../before"
line "'$typovarn' 2>../err"
wait_for "ZEL"
tmux -S "$work/$socket" send-keys C-z
sleep 0.5
# (The shell's line editor has the modes now.)
[ "$(pane '#{alternate_on}')" = 0 ] || fail "stopped: the alternate screen is still on"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "stopped: the cursor is still hidden"
line fg
wait_for "宋体简"
[ "$(pane '#{alternate_on}')" = 1 ] || fail "continued: the screen was not taken again"
keys F4
sleep 0.5
line "echo \$? >../status; stty -g >../after"
wait_end
[ "$status" = 0 ] || fail "F4 after a stop: ended with $status"
given_back "F4 after a stop"
exit $failed
