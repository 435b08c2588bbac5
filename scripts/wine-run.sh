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

# Windows open headless only with Wine's null driver, which the prefix's
# Graphics value chooses. Read from the saved registry: no Wine process needed.
has_null_driver() {
  awk '/^\[Software\\\\Wine\\\\Drivers\]/ { inside = 1; next }
       /^\[/ { inside = 0 }
       inside && /^"Graphics"="null"\r?$/ { found = 1 }
       END { exit !found }' "$WINEPREFIX/user.reg" 2>/dev/null
}

# Stops the prefix's server and waits until it has saved the registry.
stop_server() {
  "$server" -k </dev/null >/dev/null 2>&1
  "$server" -w </dev/null >/dev/null 2>&1
}

# One try at a working prefix; on failure prints what failed. Under load a
# step can fail without saying so, hence the value is read back twice: from
# the running server, and from the registry file the stopped server saved.
set_up_prefix() {
  local rc
  "${wine[@]}" wineboot -i </dev/null >/dev/null 2>&1
  rc=$?; [ $rc -eq 0 ] || { echo "wineboot -i ended with exit code $rc"; return 1; }
  "${wine[@]}" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  rc=$?; [ $rc -eq 0 ] || { echo "reg add of the Graphics value ended with exit code $rc"; return 1; }
  if ! "${wine[@]}" reg query 'HKCU\Software\Wine\Drivers' /v Graphics </dev/null 2>/dev/null |
       grep -q 'Graphics.*REG_SZ.*null'; then
    echo "the Graphics value did not read back after reg add"; return 1
  fi
  # The driver is chosen per server session: the next server starts with it.
  stop_server
  has_null_driver || { echo "the saved registry (user.reg) lacks the Graphics value"; return 1; }
}

# Makes the prefix, or mends one marked ready that lost its null driver (made
# by an older script, or broken since). Marked ready only once it holds.
make_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")" || exit 1
  (
    flock 9
    [ -f "$WINEPREFIX/.zentrova-ready" ] && has_null_driver && exit 0
    rm -f "$WINEPREFIX/.zentrova-ready"
    # The lock descriptor must not leak into the daemonised server.
    stop_server 9>&-
    tries=3
    for try in $(seq $tries); do
      if why=$(set_up_prefix 9>&-); then
        touch "$WINEPREFIX/.zentrova-ready"
        exit 0
      fi
      stop_server 9>&-
      [ "$try" -lt $tries ] && sleep $((try * 5))
    done
    echo "wine-run: the Wine prefix $WINEPREFIX could not be set up ($tries tries; the last: $why)." \
         "To recover, delete it (rm -rf '$WINEPREFIX') and run again." >&2
    exit 1
  ) 9>"$WINEPREFIX.lock"
}

case "${1:-}" in
  --start)
    make_prefix || exit 1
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

[ -f "$WINEPREFIX/.zentrova-ready" ] || make_prefix || exit 1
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
