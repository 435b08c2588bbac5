#!/usr/bin/env bash
# Runs one Windows executable under Wine in the project's own prefix.
# Usage: wine-run.sh PREFIX_DIR EXE [ARGS...]
#        wine-run.sh PREFIX_DIR --start [TAR_EXE]   (create the prefix once, start a
#                                   persistent server; TAR_EXE becomes the system's tar.exe)
#        wine-run.sh PREFIX_DIR --stop    (stop the server)
set -uo pipefail
export WINEPREFIX="$1"; shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver64
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

make_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.zentrova-ready" ]; then
      # The lock descriptor must not leak into the daemonised server.
      "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&-
      "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1 9>&-
      "$server" -k 9>&- || true
      "$server" -w 9>&- || true
      touch "$WINEPREFIX/.zentrova-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}

case "${1:-}" in
  --start)
    make_prefix
    # Wine ships no tar.exe: the stand-in goes where the system's would be.
    if [ -n "${2:-}" ]; then
      cp -f "$2" "$WINEPREFIX/drive_c/windows/system32/tar.exe" || exit 1
    fi
    # Drive Q: is an empty folder of its own, for tests that need a drive's root.
    mkdir -p "$WINEPREFIX/drive_q"
    ln -sfn ../drive_q "$WINEPREFIX/dosdevices/q:"
    # Start the server and Wine's services with stdio detached, so later tests
    # do not find them holding the test runner's output pipe.
    "$server" -p </dev/null >/dev/null 2>&1
    "$wine" cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
    exit 0 ;;
  --stop)
    "$server" -k >/dev/null 2>&1 || true
    exit 0 ;;
esac

[ -f "$WINEPREFIX/.zentrova-ready" ] || make_prefix
# Window-creating programs start explorer.exe, which keeps inherited pipes open
# for a while after the program ends: capture into files, print afterwards.
out=$(mktemp) err=$(mktemp)
"$wine" "$@" </dev/null >"$out" 2>"$err"
rc=$?
cat "$out"; cat "$err" >&2
rm -f "$out" "$err"
exit $rc
