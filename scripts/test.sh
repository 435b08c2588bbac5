#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# ZV_TEST_TIMEOUT=SECONDS raises every test's time-out, and the tests' own
# time bounds with it, for a slow or busy machine (the build keeps it).
cmake --preset wine ${ZV_TEST_TIMEOUT:+"-DZV_TEST_TIMEOUT=$ZV_TEST_TIMEOUT"} >/dev/null
cmake --build --preset wine
ctest --preset wine "$@"
