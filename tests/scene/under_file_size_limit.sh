#!/usr/bin/env bash
# Runs a Windows program under Wine with every file it writes capped at KIB
# KiB: a write past the cap fails (SIGXFSZ is ignored, so it does not end the
# program). The program finds the cap in ZV_FILE_SIZE_LIMIT_KIB. Ends with 77
# (skipped) where the cap cannot be set.
# Usage: under_file_size_limit.sh KIB WINE_RUN PREFIX PROGRAM [ARGS...]
set -uo pipefail
kib=$1 run=$2 prefix=$3
shift 3
# The Wine server outlives this program and saves the registry: it must not
# inherit the cap, so it is started first when it is not running yet.
bash "$run" "$prefix" --start || exit 1
trap '' XFSZ
if ! ulimit -f "$kib" 2>/dev/null; then
  echo "under_file_size_limit: cannot cap file sizes here; skipped"
  exit 77
fi
export ZV_FILE_SIZE_LIMIT_KIB=$kib
exec bash "$run" "$prefix" "$@"
