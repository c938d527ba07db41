#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# One Wine server for the whole run of the Windows tests in WINEPREFIX:
#   wineserver.sh start|stop
# Left to itself, Wine's server exits the moment its last program does, and a
# program that connects while it is going down fails with "recvmsg:
# Connection reset by peer". Tests run in parallel come and go all the time,
# so the server is started once, to stay, and stopped after the last test.
set -euo pipefail
case "$1" in
start)
    # What stays for the run must hold none of the test runner's pipes, or
    # the runner waits for them to close: only the standard three stay
    # open, and those go to /dev/null.
    for fd in /proc/$$/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
    done
    # One that a test listing started goes once it is idle; then this one,
    # with Wine's own services, which stay with it.
    wineserver --wait || true
    wineserver --persistent </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    echo "a lasting Wine server for $WINEPREFIX"
    ;;
stop)
    wineserver --kill || true
    wineserver --wait || true
    echo "stopped the Wine server for $WINEPREFIX"
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
