#!/usr/bin/env bash
# Builds and runs the scaling benchmarks under Wine; prints one ratio a line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset wine >/dev/null
cmake --build --preset wine --target zv_bench
bash scripts/wine-run.sh "$PWD/build/wineprefix" build/bin/zv_bench.exe "$@"
