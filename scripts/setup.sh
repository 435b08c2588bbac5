#!/usr/bin/env bash
# Installs the cross toolchain, Wine and the test libraries (Debian packages).
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build googletest
          wine64 libz-mingw-w64-dev nlohmann-json3-dev)
# Another package install on the machine (a second set-up, unattended
# upgrades) holds apt's locks for a while: wait for them this long instead of
# failing at once.
lock_wait=300
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  # apt-get waits for the dpkg lock by itself (DPkg::Lock::Timeout), but not
  # for the package lists' lock that "update" takes: retry while it is held.
  deadline=$((SECONDS + lock_wait))
  waiting=""
  until output=$($sudo env LC_ALL=C apt-get update -qq 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$output" || [ $SECONDS -ge $deadline ]; then
      printf '%s\n' "$output" >&2
      exit 1
    fi
    [ -n "$waiting" ] || echo "Waiting for another package install to finish..."
    waiting=yes
    sleep 5
  done
  [ -z "$output" ] || printf '%s\n' "$output" >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=$lock_wait install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
fi
