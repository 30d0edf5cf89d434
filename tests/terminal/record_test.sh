#!/usr/bin/env bash
# Real keys in the terminal save the same record as the same keys in a key script, headless: a
# typeface, a library chosen with the arrows, F2.
# Usage: record_test.sh TYPOVARN
set -u
typovarn=$1
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/tmux_session.sh"

session=(Tab Down Down Left Down Tab End Left F2)
fresh_folder headless
(cd "$work/headless" && VPC_DISPLAY=headless VPC_KEYS="${session[*]}" "$typovarn" >/dev/null 2>&1) ||
  fail "the headless run failed"
fresh_folder live
start live
wait_for "ZEL"
# tmux names these keys as the key script does.
keys "${session[@]}"
wait_end
[ "$status" = 0 ] || fail "the terminal's run ended with $status: $(cat "$work/err")"
cmp -s "$work/headless/ZEL.COM" "$work/live/ZEL.COM" ||
  fail "the records differ: $(od -An -tu1 -j32 -N4 "$work/headless/ZEL.COM") headless," \
    "$(od -An -tu1 -j32 -N4 "$work/live/ZEL.COM") in the terminal"
cmp -s "$work/headless/ZEL.COM" <(bash "$(dirname "$0")/../../scripts/demo_file.sh" /dev/stdout) &&
  fail "the session changed nothing"
exit $failed
