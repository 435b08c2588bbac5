# Sourced by the set-up tests: check LABEL CONDITION... runs the condition,
# prints "ok: LABEL" or "FAILED: LABEL", and counts the failures in $failures.
failures=0
check() {
  local label=$1; shift
  if "$@"; then echo "ok: $label"; else echo "FAILED: $label"; failures=$((failures + 1)); fi
}
