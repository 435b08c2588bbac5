#!/usr/bin/env bash
# A Wine prefix marked ready that lost its null driver (the Graphics value) is
# mended at the next start, after which a window opens; a prefix that cannot
# be set up is told at the start, in one message that says how to recover.
# Works in a prefix of its own (kept for the next run), never the suite's.
# Usage: wine_prefix_test.sh WINE_RUN PREFIX WINDOW_PROGRAM [ARGS...]
#        (the window program ends with 0 only when its window opened)
set -uo pipefail
run=$1 prefix=$2
shift 2
window=("$@")
work=$(mktemp -d)
trap 'bash "$run" "$prefix" --stop; rm -rf "$work"' EXIT
. "$(dirname "$0")/check.sh"
not() { ! "$@"; }
opens_a_window() { bash "$run" "$prefix" "${window[@]}" >"$work/window.out" 2>&1; }
saved_value() { grep -qx '"Graphics"="null"' "$prefix/user.reg"; }

check "a first start makes the prefix" bash "$run" "$prefix" --start
check "a window opens in it" opens_a_window

# The prefix loses the value while it stays marked ready.
bash "$run" "$prefix" --stop
sed -i '/^"Graphics"="null"$/d' "$prefix/user.reg"
check "the value is gone" not saved_value
check "the prefix is still marked ready" test -f "$prefix/.zentrova-ready"
check "so no window opens" not opens_a_window
bash "$run" "$prefix" --stop

check "the next start succeeds" bash "$run" "$prefix" --start
check "it saved the value again" saved_value
check "a window opens again" opens_a_window
[ $failures -eq 0 ] || cat "$work/window.out"

# Wine refuses a prefix folder that another user owns: as root, that makes
# one that cannot be set up.
if [ "$(id -u)" -eq 0 ]; then
  broken="$work/not-yours"
  mkdir "$broken" && chown 65534 "$broken"
  bash "$run" "$broken" --start >"$work/start.out" 2>"$work/start.err"
  check "a prefix that cannot be set up fails the start" test $? -ne 0
  check "in one message" test "$(wc -l <"$work/start.err")" -eq 1
  check "naming the prefix" \
    grep -qF "the Wine prefix $broken could not be set up" "$work/start.err"
  check "with how to recover" grep -qF "rm -rf '$broken'" "$work/start.err"
  check "and not marked ready" test ! -e "$broken/.zentrova-ready"
  cat "$work/start.err"
else
  echo "not checked: a prefix that cannot be set up (needs root to make one)"
fi
exit $((failures > 0))
