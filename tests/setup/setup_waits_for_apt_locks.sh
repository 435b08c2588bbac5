#!/usr/bin/env bash
# Checks that scripts/setup.sh waits for apt's locks held by another install
# instead of failing at once. Run by hand as root (sudo would drop APT_CONFIG
# and reach the machine's real package state). Nothing on the machine is
# touched: apt works on a private, empty state in a temporary folder, whose
# locks a helper process holds for a few seconds; a stub dpkg-query reports
# every package missing. With empty package lists the install then stops at
# "Unable to locate package", which proves it got past both locks.
set -uo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: run as root"
  exit 0
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/dpkg" "$work/lists/partial" "$work/cache/archives/partial" "$work/bin"
touch "$work/dpkg/status" "$work/sources.list"
cat >"$work/apt.conf" <<CONF
Dir::State::status "$work/dpkg/status";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/none";
CONF
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/dpkg-query"

# apt locks with fcntl(2), which flock(1) does not take: hold them with lockf.
hold() {  # seconds, file
  /usr/bin/python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[2], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[1]))' "$1" "$2" >"$2.held" &
  until grep -q held "$2.held" 2>/dev/null; do sleep 0.1; done
}

failures=0
check() {  # label, condition result
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

hold 6 "$work/lists/lock"
hold 12 "$work/dpkg/lock-frontend"
output=$(APT_CONFIG="$work/apt.conf" PATH="$work/bin:$PATH" bash "$root/scripts/setup.sh" 2>&1)
echo "$output" | sed 's/^/  | /'
grep -q 'Waiting for another package install to finish' <<<"$output"; check "update waits for the lists lock" $?
grep -q 'Unable to locate package' <<<"$output"; check "install got past the dpkg frontend lock" $?
! grep -q 'Could not get lock' <<<"$output"; check "no lock failure" $?
[ "$failures" -eq 0 ]
