#!/usr/bin/env bash
# wine-run.sh under the conditions a test run meets: starts at once on a new
# prefix (two test runs on one build), a program killed from outside with it
# (ctest's time-out), and a prefix whose folder cannot be written.
# Works in the prefix test's own prefix, made anew each time, never the suite's.
# Usage: wine_run_test.sh WINE_RUN PREFIX TAR_EXE
#        (a wait for something that should happen gives up after a tenth of
#        ZV_TEST_TIMEOUT seconds)
set -uo pipefail
run=$1 prefix=$2 tar=$3
bound=$((${ZV_TEST_TIMEOUT:-600} / 10))
work=$(mktemp -d)
trap 'bash "$run" "$prefix" --stop; chmod -R u+w "$work"; rm -rf "$work"' EXIT
. "$(dirname "$0")/check.sh"

# Four starts at once, each told in $work/start.N; true when all succeeded.
four_starts() {
  local i pids=() failed=0
  for i in 1 2 3 4; do
    bash "$run" "$prefix" --start "$tar" >"$work/start.$i" 2>&1 &
    pids+=($!)
  done
  for i in "${pids[@]}"; do wait "$i" || failed=1; done
  [ $failed -eq 0 ] || cat "$work"/start.*
  return $failed
}
in_place() {
  cmp -s "$tar" "$prefix/drive_c/windows/system32/tar.exe" &&
    [ "$(readlink "$prefix/dosdevices/q:")" = ../drive_q ]
}

bash "$run" "$prefix" --stop
rm -rf "$prefix" "$prefix.lock"
check "four starts at once make a new prefix" four_starts
check "which holds tar.exe and drive Q:" in_place
rounds_failed=0
for _ in $(seq 10); do
  rm -f "$prefix/drive_c/windows/system32/tar.exe" "$prefix/dosdevices/q:"
  four_starts && in_place || rounds_failed=$((rounds_failed + 1))
done
check "ten times four starts at once put both back ($rounds_failed rounds failed)" \
  test $rounds_failed -eq 0

# A program killed with wine-run (its whole process group) after it printed a
# line: the line was shown by then, and no file of wine-run's stays behind.
setsid bash "$run" "$prefix" cmd.exe /c 'echo first line& ping -n 600 127.0.0.1 >nul' \
  >"$work/killed.out" 2>"$work/killed.err" &
group=$!
deadline=$((SECONDS + bound))
until grep -q '^first line' "$work/killed.out" || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
grep -q '^first line' "$work/killed.out" ||
  echo "a wait gave up after $bound s (a tenth of ZV_TEST_TIMEOUT): the line did not come, or this machine" \
       "needs a longer ZV_TEST_TIMEOUT"
# The files the run's processes have open in the temp folder (as mktemp makes
# them), named as they were if they are deleted already.
tmp=$(cd "${TMPDIR:-/tmp}" && pwd -P)
temp_files=()
for pid in $(pgrep -g "$group"); do
  for fd in /proc/"$pid"/fd/*; do
    target=$(readlink "$fd") || continue
    target=${target% (deleted)}
    [ "$(dirname "$target")" = "$tmp" ] && temp_files+=("$target")
  done
done
kill -KILL -- -"$group"
wait "$group" 2>/dev/null
check "a program killed from outside had its first line shown" grep -q '^first line' "$work/killed.out"
left=()
for f in "${temp_files[@]}"; do [ ! -e "$f" ] || left+=("$f"); done
check "and no file of wine-run's was left (${#temp_files[@]} were open, left: ${left[*]})" \
  test ${#left[@]} -eq 0

# A prefix in a folder that cannot be written: one message that says so.
# Root writes anywhere, hence runs this without that capability.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --bounding-set=-dac_override)
mkdir "$work/read-only"
chmod a-w "$work/read-only"
: >"$work/file"
for broken in "$work/read-only/wineprefix" "$work/file/wineprefix"; do
  "${as_user[@]}" bash "$run" "$broken" --start >"$work/start.out" 2>"$work/start.err"
  check "a start in $broken fails" test $? -eq 1
  check "in one message" test "$(wc -l <"$work/start.err")" -eq 1
  check "naming the prefix" \
    grep -qF "the Wine prefix $broken could not be set up" "$work/start.err"
  check "and its folder, to be made writable" \
    grep -qF "make '$(dirname "$broken")' a folder you can write to" "$work/start.err"
  cat "$work/start.err"
done
exit $((failures > 0))
