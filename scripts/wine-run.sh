#!/usr/bin/env bash
# Runs one Windows executable under Wine in the project's own prefix.
# Usage: wine-run.sh PREFIX_DIR EXE [ARGS...]
#        wine-run.sh PREFIX_DIR --start [TAR_EXE]   (create the prefix once, start a
#                                   persistent server; TAR_EXE becomes the system's tar.exe)
#        wine-run.sh PREFIX_DIR --stop    (stop the server)
set -uo pipefail
export WINEPREFIX="$1"; shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=(/usr/lib/wine/wine64)
# With address randomization on, a new Wine process now and then cannot map
# Wine's shared user data, and its parent's CreateProcessW fails (error 1359):
# under load that is a tar.exe that never starts. Turned off here (inherited by
# every process Wine starts) wherever the machine allows that personality.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  wine=(setarch "$(uname -m)" -R /usr/lib/wine/wine64)
fi
server=/usr/lib/wine/wineserver64
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

make_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.zentrova-ready" ]; then
      # The lock descriptor must not leak into the daemonised server.
      "${wine[@]}" wineboot -i </dev/null >/dev/null 2>&1 9>&-
      "${wine[@]}" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1 9>&-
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
    "${wine[@]}" cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
    exit 0 ;;
  --stop)
    "$server" -k >/dev/null 2>&1 || true
    exit 0 ;;
esac

# A program that fails says so: its exit code, and for one that printed nothing
# and ended at once (it never reached its main) Wine's own reason, which
# WINEDEBUG=-all hides: the program is run once more with Wine's error channel
# on, only to show that. The failure stands, whatever the second run does. A
# program that ran for a while (one stopped with the server) is not run again.
report_failure() { # RC OUT ERR MILLISECONDS PROGRAM [ARGS...]
  local rc=$1 out=$2 err=$3 ms=$4; shift 4
  local status="" loader=no
  case $rc in  # the low byte of the Windows status a process ended with
    5) status=" (0xC0000005: access violation?)" ;;
    53) status=" (0xC0000135: a DLL was not found?)" loader=yes ;;
    57) status=" (0xC0000139: an entry point was not found?)" loader=yes ;;
    66) status=" (0xC0000142: a DLL failed to initialise?)" loader=yes ;;
    123) status=" (0xC000007B: not a valid image for this machine?)" loader=yes ;;
  esac
  echo "wine-run: $1 failed with exit code $rc$status after $((ms / 1000)).$(printf %03d $((ms % 1000))) s" >&2
  if [ "$rc" -lt 128 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && { [ $loader = yes ] || [ "$ms" -lt 1000 ]; }; then
    echo "wine-run: it printed nothing; Wine's messages from a diagnostic run of it:" >&2
    WINEDEBUG=err+all,fixme-all timeout -k 5 60 "${wine[@]}" "$@" </dev/null >"$out" 2>"$err"
    local again=$?
    tail -n 40 "$err" | sed 's/^/wine-run:   /' >&2
    echo "wine-run: the diagnostic run ended with exit code $again and $(wc -l <"$out") lines of output" >&2
  fi
}

[ -f "$WINEPREFIX/.zentrova-ready" ] || make_prefix
# Window-creating programs start explorer.exe, which keeps inherited pipes open
# for a while after the program ends: capture into files, print afterwards.
out=$(mktemp) err=$(mktemp)
started=$(date +%s%N)
"${wine[@]}" "$@" </dev/null >"$out" 2>"$err"
rc=$?
cat "$out"; cat "$err" >&2
if [ "$rc" -ne 0 ]; then
  report_failure "$rc" "$out" "$err" $((($(date +%s%N) - started) / 1000000)) "$@"
fi
rm -f "$out" "$err"
exit $rc
