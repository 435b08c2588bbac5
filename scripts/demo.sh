#!/usr/bin/env bash
# The main job, in one command from a fresh clone: installs what is needed,
# builds the plug-in for the demo (its service address, fixed at build time,
# is the stand-in service on 127.0.0.1; the shipped builds keep the real one),
# starts the stand-in service, and runs the host simulator under Wine: it loads
# Zentrova2027.dlu with a sample scene, opens the panel, saves a token,
# refreshes the balance, runs Export && Send with demo-out/exchange as the
# Exchange Folder (the job folder it writes is listed), then downloads the job
# the stand-in sends back into demo-out/downloads (unpacked by the tar.exe
# stand-in) and opens its scene in the host, prints what the panel shows and
# saves a picture of it in demo-out/panel.png.
#
# Usage: bash scripts/demo.sh [--stay]
#   --stay  with a display ($DISPLAY set): then opens the panel once more on the
#           screen and leaves it open until you close it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
port=${ZV_DEMO_PORT:-18765}
token=demo-token
build=$root/build-demo
out=$root/demo-out
prefix=$build/wineprefix
run=$root/scripts/wine-run.sh
stay=no
[ "${1:-}" = "--stay" ] && stay=yes

bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64-posix.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BUILD_TESTS=OFF \
  -DZV_SERVICE_HOST="127.0.0.1:$port" -DZV_SERVICE_SCHEME=http >/dev/null
cmake --build "$build" --target Zentrova2027 hostsim fakeservice tar

winpath() { printf 'Z:%s' "${1//\//\\}"; }
port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

if port_open; then
  echo "Port $port on 127.0.0.1 is taken; set ZV_DEMO_PORT to a free one (the demo build uses it)." >&2
  exit 1
fi
rm -rf "$out" && mkdir -p "$out/settings" "$out/scene-files" "$out/exchange" "$out/downloads"

"$run" "$prefix" --start "$build/bin/tar.exe"
# The downloads folder is drive D: of the demo's Wine prefix, so the folder
# picker, answered with the folder it opens at, picks it in one step.
ln -sfn "$out/downloads" "$prefix/dosdevices/d:"
# Wine's services learn of the drives when they start: start them again now
# that D: exists (a new prefix has just started them without it).
"$run" "$prefix" --stop
"$run" "$prefix" --start
# The stand-in service lives in the demo's own Wine prefix; stopping that
# prefix's server at the end stops it.
"$run" "$prefix" "$build/bin/fakeservice.exe" --port "$port" --token "$token" \
  --return-submissions >"$out/fakeservice.log" 2>&1 &
service_job=$!
cleanup() { "$run" "$prefix" --stop; wait "$service_job" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 150); do port_open && break; sleep 0.2; done
port_open || { echo "The stand-in service did not start." >&2; exit 1; }
echo "Stand-in service on http://127.0.0.1:$port (token \"$token\")"
echo

"$run" "$prefix" "$build/bin/hostsim.exe" "$(winpath "$build/bin/Zentrova2027.dlu")" \
  --settings "$(winpath "$out/settings")" --scene-files "$(winpath "$out/scene-files")" --token "$token" \
  --export "$(winpath "$out/exchange")" --download 'D:\' \
  --picture "$(winpath "$out/panel.png")"
echo
echo "The job folder Export && Send wrote (the package 1.json goes once it is sent):"
(cd "$out/exchange" && find . -type f | sort | sed 's|^\./|  |')
echo "Downloaded and unpacked:"
(cd "$out/downloads" && find . -type f | sort | sed 's|^\./|  |')
echo "Picture of the panel: $out/panel.png"

if [ "$stay" = yes ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "--stay needs a display (DISPLAY is not set)." >&2
    exit 1
  fi
  # A prefix of its own that draws on the screen (the tests' prefixes draw nowhere).
  WINEPREFIX="$build/wineprefix-screen" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    /usr/lib/wine/wine64 "$build/bin/hostsim.exe" "$(winpath "$build/bin/Zentrova2027.dlu")" \
    --settings "$(winpath "$out/settings")" --stay
fi
