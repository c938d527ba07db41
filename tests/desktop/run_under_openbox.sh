#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on the current X server with openbox managing its windows.
#   run_under_openbox.sh COMMAND [ARGUMENTS]
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 </dev/null &
openbox_pid=$!
trap 'kill "$openbox_pid" 2>/dev/null; wait "$openbox_pid" 2>/dev/null || true' EXIT

# Ready once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$openbox_pid" 2>/dev/null || { echo "openbox exited before it was ready" >&2; exit 1; }
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    { echo "openbox did not start managing windows in 10 s" >&2; exit 1; }

status=0
"$@" || status=$?
if ! kill -0 "$openbox_pid" 2>/dev/null; then
    echo "openbox died during the test" >&2
    status=1
fi
exit $status
