#!/usr/bin/env bash
# Runs the whole test suite several times at once, each run in a clone of
# this checkout's HEAD, round after round: the check that the suite's verdict
# does not depend on how busy or slow the machine is. The clones are made at
# the first call and kept, builds and all, for the next.
# Usage: stress.sh [RUNS [ROUNDS [DIR]]]   (defaults: 3 runs, 3 rounds, build-stress)
# Settings, from the environment:
#   STRESS_CPUS=LIST  the tests of every run share these processors only
#                     (taskset's list, e.g. 0 or 0,1); the builds use all
#   STRESS_HOG=1      while the tests run, a busy loop at nice -5 takes the
#                     first of STRESS_CPUS (nice -5 needs root)
#   ZV_TEST_TIMEOUT   the time-out the runs are built with (see README)
# Every round builds the clones first, then starts their tests at the same
# moment. Prints, for every round, each run's result, time and failed tests,
# and the slowest test programs of the round; each run's whole output stays
# in DIR/run-N/round-R.log. Exits 1 when any run failed.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3} rounds=${2:-3} dir=${3:-build-stress}
cpus=${STRESS_CPUS:-} hog=${STRESS_HOG:-}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
head=$(git rev-parse HEAD)
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
if [ -n "$hog" ] && [ -z "$cpus" ]; then
  echo "stress: STRESS_HOG needs STRESS_CPUS (the processors the busy loop shares with the tests)" >&2
  exit 2
fi

for run in $(seq 1 "$runs"); do
  clone="$dir/run-$run/repo"
  if [ ! -d "$clone/.git" ]; then
    git clone -q "$PWD" "$clone" || exit 1
  fi
  git -C "$clone" fetch -q "$PWD" "$head" && git -C "$clone" checkout -q --detach "$head" || exit 1
done
echo "stress: $runs runs at once, $rounds rounds${cpus:+, tests on processors $cpus}${hog:+ beside a busy loop at nice -5}${ZV_TEST_TIMEOUT:+, ZV_TEST_TIMEOUT=$ZV_TEST_TIMEOUT}," \
     "at $(git log -1 --format='%h %s' "$head")"

failed=0
hog_pid=
trap '[ -n "$hog_pid" ] && kill "$hog_pid" 2>/dev/null' EXIT
for round in $(seq 1 "$rounds"); do
  # The builds (test.sh with ctest only listing the tests), one after another.
  for run in $(seq 1 "$runs"); do
    if ! bash "$dir/run-$run/repo/scripts/test.sh" -N >"$dir/run-$run/round-$round.build.log" 2>&1; then
      echo "round $round, run $run: the build FAILED (see $dir/run-$run/round-$round.build.log)"
      exit 1
    fi
  done
  if [ -n "$hog" ]; then
    taskset -c "${cpus%%[,-]*}" nice -n -5 sh -c 'while :; do :; done' &
    hog_pid=$!
  fi
  pids=()
  for run in $(seq 1 "$runs"); do
    (
      cd "$dir/run-$run/repo" || exit 1
      started=$(date +%s)
      "${pin[@]}" ctest --preset wine >"$dir/run-$run/round-$round.log" 2>&1
      echo "$? $(($(date +%s) - started))" >"$dir/run-$run/round-$round.result"
    ) &
    pids+=($!)
  done
  wait "${pids[@]}"
  [ -n "$hog_pid" ] && kill "$hog_pid"
  hog_pid=
  for run in $(seq 1 "$runs"); do
    log="$dir/run-$run/round-$round.log"
    read -r rc seconds <"$dir/run-$run/round-$round.result"
    if [ "$rc" -eq 0 ]; then
      echo "round $round, run $run: passed in $seconds s"
    else
      failed=1
      echo "round $round, run $run: FAILED (exit $rc) after $seconds s: $(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log" | tr '\n' ' ')"
    fi
  done
  echo "round $round, slowest programs:"
  cat "$dir"/run-*/round-"$round".log |
    sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' |
    sort -rn | head -n 8 | sed 's/^/  /'
done
exit $failed
