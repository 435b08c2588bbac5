#!/usr/bin/env bash
# Installs the cross toolchain, Wine and the test libraries (Debian packages).
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build googletest
          wine64 libz-mingw-w64-dev nlohmann-json3-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
