#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows QtTest program under Wine on its own X server, which Wine
# needs to make any window:
#   run_under_wine.sh TEST.exe
# Wine passes no QT_ variable on, so each goes through as WINEQT_, a folder
# as a Windows path; and QtTest's report is read from a file, since under
# Wine it reaches no pipe.
set -euo pipefail
while IFS= read -r name; do
    value=${!name}
    [[ $value != /* ]] || value="Z:${value//\//\\}"
    export "WINE$name=$value"
done < <(compgen -e | grep '^QT_' || true)
report=$(mktemp --suffix=.txt)
trap 'rm -f "$report"' EXIT
status=0
xvfb-run --auto-servernum --server-args="-noreset -screen 0 1280x1024x24" \
    wine "$1" -o "Z:${report//\//\\},txt" || status=$?
cat "$report"
exit $status
