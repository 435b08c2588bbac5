#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset wine >/dev/null
cmake --build --preset wine
ctest --preset wine "$@"
