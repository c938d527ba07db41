#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Photographs the real game in the middle of a run, for the README: starts it
# on Xvfb, presses Start and takes the window 2.4 s later, while light 2 is red.
#   tools/screenshot.sh path/to/kormeth docs/screenshot.png
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
executable=$(realpath "$1")
output=$(realpath -m "$2")

LANG=C.UTF-8 QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum \
    --server-args="-noreset -screen 0 1280x800x24" bash -c '
    set -euo pipefail
    "$1" & game=$!
    trap "kill $game 2>/dev/null || true" EXIT
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Kormeth$" | head -n 1)
    sleep 1 # the first frame
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 856)) $((Y + 440)) click 1
    # Off the button again, so it is not shown hovered.
    xdotool mousemove $((X + 700)) $((Y + 300))
    sleep 2.4
    import -window "$window" "$2"
' _ "$executable" "$output"
echo "wrote $output"
