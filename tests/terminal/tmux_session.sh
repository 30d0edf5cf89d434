# Sourced by the terminal tests: typovarn in a tmux pane of 80 x 25 with no desktop, as a person
# reached over SSH would run it, its keys sent and its screen read back. Skips (77) without tmux.
# The caller sets $typovarn (the built program) and sources checks.sh first.
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 77; }
work=$(mktemp -d)
# Its servers' sockets in $work, gone with it.
socket="typovarn-test-$$-0"
sessions=0
trap 'tmux -S "$work/$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# A new ZEL.COM in a fresh folder $work/$1.
fresh_folder() {
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/demo_file.sh" "$work/$1/ZEL.COM"
}

# Starts typovarn in folder $1 with the environment given after it, under a shell that records
# the terminal's modes before and after and the exit status, in $work/$1/, going on after an
# interrupt; under $runner when set (prlimit and its limits). Its standard error goes to
# $work/err, or with errors=terminal to the pane as well. The bytes the pane is sent go to
# $work/pane.log.
start() {
  local folder=$1 err="2>../err"
  shift
  [ "${errors:-}" = terminal ] && err=""
  rm -f "$work/status" "$work/before" "$work/after"
  # A server of its own each time: one just killed may still hold its socket.
  tmux -S "$work/$socket" kill-server 2>/dev/null
  socket="typovarn-test-$$-$((++sessions))"
  tmux -S "$work/$socket" -f /dev/null new-session -d -x 80 -y 25 \
    bash -c "trap : INT; sleep 0.2; cd '$work/$folder' && stty -g >../before && env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=en $* ${runner:-} '$typovarn' $err; echo \$? >../status; stty -g >../after; sleep 60"
  # Everything the pane is sent, as it is sent.
  : >"$work/pane.log"
  tmux -S "$work/$socket" pipe-pane -o "cat >>'$work/pane.log'"
  sleep 0.3
}

screen() { tmux -S "$work/$socket" capture-pane -p; }
pane() { tmux -S "$work/$socket" display -p "$1"; }
keys() {
  local k
  for k in "$@"; do
    tmux -S "$work/$socket" send-keys "$k"
    sleep 0.25
  done
}

# Waits up to 30 s for the screen to show $1 (a sanitizer build beside a dozen other tests is slow).
wait_for() {
  local i
  for i in $(seq 300); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed '$1'"
  screen >&2
  return 1
}

# Waits up to 30 s for the run to end; its status then in $status.
wait_end() {
  local i
  for i in $(seq 300); do
    [ -s "$work/status" ] && break
    sleep 0.1
  done
  status=$(cat "$work/status" 2>/dev/null)
  [ -n "$status" ] || fail "the run did not end"
}

# The process the pane runs typovarn as: the child of this pane's shell, not another test's run of
# the same program, which may be going on beside it.
program_pid() {
  local mine="" next p
  next=$(pane '#{pane_pid}')
  while [ -n "$next" ]; do
    mine="$mine $next"
    next=$(for p in $next; do pgrep -P "$p"; done)
  done
  for p in $(pgrep -f "^$typovarn\$"); do
    case " $mine " in *" $p "*) echo "$p" ;; esac
  done | tail -1
}
