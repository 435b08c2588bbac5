#!/usr/bin/env bash
# Runs the whole test suite several times at once, each run in a clone of
# this checkout's HEAD, round after round: the check that the suite stays
# green on a busy machine. The clones are made at the first call and kept,
# builds and all, for the next; each call's first round also builds.
# Usage: stress.sh [RUNS [ROUNDS [DIR]]]   (defaults: 3 runs, 3 rounds, build-stress)
# Prints, for every round, each run's result, time and failed tests, and the
# slowest test programs of the round; each run's whole output stays in
# DIR/run-N/round-R.log. Exits 1 when any run failed.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3} rounds=${2:-3} dir=${3:-build-stress}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
head=$(git rev-parse HEAD)

for run in $(seq 1 "$runs"); do
  clone="$dir/run-$run/repo"
  if [ ! -d "$clone/.git" ]; then
    git clone -q "$PWD" "$clone" || exit 1
  fi
  git -C "$clone" fetch -q "$PWD" "$head" && git -C "$clone" checkout -q --detach "$head" || exit 1
done
echo "stress: $runs runs at once, $rounds rounds, at $(git log -1 --format='%h %s' "$head")"

failed=0
for round in $(seq 1 "$rounds"); do
  pids=()
  for run in $(seq 1 "$runs"); do
    (
      started=$(date +%s)
      bash "$dir/run-$run/repo/scripts/test.sh" >"$dir/run-$run/round-$round.log" 2>&1
      echo "$? $(($(date +%s) - started))" >"$dir/run-$run/round-$round.result"
    ) &
    pids+=($!)
  done
  wait "${pids[@]}"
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
