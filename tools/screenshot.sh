#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Photographs the real game in the middle of a run, for the README, on a
# screen of its own: the game and the camera, kormeth_screenshot, come from
# one build folder.
#   tools/screenshot.sh build/default docs/screenshot.png
set -euo pipefail
build=$(realpath "$1")
output=$(realpath -m "$2")
LANG=C.UTF-8 QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum \
    --server-args="-noreset -screen 0 1280x800x24" \
    "$build/bench/kormeth_screenshot" "$build/window/kormeth" "$output"
