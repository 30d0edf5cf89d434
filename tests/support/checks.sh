# Sourced by the tests written in bash: fail records a failure with its line and lets the check go
# on, so that one run tells every fault; the script ends with `exit $failed`.
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
