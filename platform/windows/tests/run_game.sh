#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the Windows game, $KORMETH_WINDOWS_EXECUTABLE, under Wine in place
# of the Linux one, so the X tests judge the Windows build the same way.
set -euo pipefail
exec wine "$KORMETH_WINDOWS_EXECUTABLE" "$@"
