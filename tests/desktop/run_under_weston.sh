#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as a Wayland client of its own weston: the headless backend
# with the pixman renderer, which weston-screenshooter can read, and --debug,
# without which weston refuses it the screenshot protocol.
#   run_under_weston.sh COMMAND [ARGUMENTS]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="kormeth-test-$$"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# No animations: a window fading or zooming in would be photographed half drawn.
# No panel: the shell starts it in its own time, and a maximized window that
# opened before it would move down when it comes.
cat >"$runtime/weston.ini" <<'INI'
[shell]
panel-position=none
startup-animation=none
animation=none
close-animation=none
focus-animation=none
INI

XDG_RUNTIME_DIR="$runtime" weston --config="$runtime/weston.ini" --backend=headless-backend.so \
    --use-pixman --debug --socket="$socket" --width=1280 --height=800 --idle-time=0 \
    >"$runtime/weston.log" 2>&1 </dev/null &
weston_pid=$!

for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston exited before it was ready:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston made no socket in 10 s" >&2; cat "$runtime/weston.log" >&2; exit 1; }

status=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
if ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "weston died during the test:" >&2
    tail -n 20 "$runtime/weston.log" >&2
    status=1
fi
exit $status
