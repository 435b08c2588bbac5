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

# A prefix whose folder cannot be written cannot even be locked; deleting the
# prefix would not help there, so the message says what does.
unwritable() { # REASON
  local folder
  folder=$(dirname "$WINEPREFIX")
  echo "wine-run: the Wine prefix $WINEPREFIX could not be set up ($1)." \
       "To recover, make '$folder' a folder you can write to and run again." >&2
  exit 1
}

# Makes the prefix, or mends one marked ready that lost its null driver (made
# by an older script, or broken since). Marked ready only once it holds.
make_prefix() {
  local why
  why=$(mkdir -p "$(dirname "$WINEPREFIX")" 2>&1) ||
    unwritable "its folder could not be made: ${why##*: }"
  why=$({ : >>"$WINEPREFIX.lock"; } 2>&1) ||
    unwritable "its lock file $WINEPREFIX.lock could not be made: ${why##*: }"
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
    # It and drive Q: below are made under a name of this start's own and
    # renamed into place: starts at once (two test runs on one build) never
    # meet each other's half-made file, and a tar.exe that another run's test
    # is executing keeps its image.
    if [ -n "${2:-}" ]; then
      tar_exe="$WINEPREFIX/drive_c/windows/system32/tar.exe"
      cp -f "$2" "$tar_exe.$$" && mv -fT "$tar_exe.$$" "$tar_exe" ||
        { rm -f "$tar_exe.$$"; exit 1; }
    fi
    # Drive Q: is an empty folder of its own, for tests that need a drive's root.
    mkdir -p "$WINEPREFIX/drive_q"
    q="$WINEPREFIX/dosdevices/q:"
    ln -sfn ../drive_q "$q.$$" && mv -fT "$q.$$" "$q" || { rm -f "$q.$$"; exit 1; }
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
# What the program printed is in the files on descriptors 3 and 4 (empty, if
# it is run again: the diagnostic run writes there).
report_failure() { # RC MILLISECONDS PROGRAM [ARGS...]
  local rc=$1 ms=$2; shift 2
  local status="" loader=no
  case $rc in  # the low byte of the Windows status a process ended with
    5) status=" (0xC0000005: access violation?)" ;;
    53) status=" (0xC0000135: a DLL was not found?)" loader=yes ;;
    57) status=" (0xC0000139: an entry point was not found?)" loader=yes ;;
    66) status=" (0xC0000142: a DLL failed to initialise?)" loader=yes ;;
    123) status=" (0xC000007B: not a valid image for this machine?)" loader=yes ;;
  esac
  echo "wine-run: $1 failed with exit code $rc$status after $((ms / 1000)).$(printf %03d $((ms % 1000))) s" >&2
  if [ "$rc" -lt 128 ] && [ ! -s /dev/fd/3 ] && [ ! -s /dev/fd/4 ] && { [ $loader = yes ] || [ "$ms" -lt 1000 ]; }; then
    echo "wine-run: it printed nothing; Wine's messages from a diagnostic run of it:" >&2
    WINEDEBUG=err+all,fixme-all timeout -k 5 60 "${wine[@]}" "$@" </dev/null >&3 2>&4 3>&- 4>&-
    local again=$?
    # Read through their names: bash would hand a reader the write-only descriptor.
    tail -n 40 /dev/fd/4 | sed 's/^/wine-run:   /' >&2
    echo "wine-run: the diagnostic run ended with exit code $again and $(cat /dev/fd/3 | wc -l) lines of output" >&2
  fi
}

[ -f "$WINEPREFIX/.zentrova-ready" ] || make_prefix || exit 1
# Window-creating programs start explorer.exe, which keeps inherited pipes open
# for a while after the program ends: the program writes into files, never into
# our caller's pipes. The files are unlinked at once, so that none is left
# behind even when our caller kills us all (a test's time-out); two tails copy
# them out while the program runs, so what it printed is shown all the same.
out=$(mktemp) err=$(mktemp)
exec 3>"$out" 4>"$err"
rm -f "$out" "$err"
# The tails end once this keeper has (once descriptor 7 is closed, or we are
# gone) and they have read to the end. The program stays our foreground child,
# so that Ctrl-C reaches it; the tails, in the background, would not follow it.
exec 7> >(exec cat >/dev/null)
keeper=$!
tail -s 0.05 --pid=$keeper -c +1 -f /dev/fd/3 4>&- 7>&- &
tail_out=$!
tail -s 0.05 --pid=$keeper -c +1 -f /dev/fd/4 3>&- 7>&- >&2 &
tail_err=$!
started=$(date +%s%N)
"${wine[@]}" "$@" </dev/null >&3 2>&4 3>&- 4>&- 7>&-
rc=$?
ended=$(date +%s%N)
exec 7>&-
wait $tail_out $tail_err
if [ "$rc" -ne 0 ]; then
  report_failure "$rc" $(((ended - started) / 1000000)) "$@"
fi
exit $rc
