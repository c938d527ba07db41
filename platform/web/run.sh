#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command with the web build's tools, in the current folder, as the
# web preset's build and tests do:
#   platform/web/run.sh COMMAND [ARGUMENTS]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/environment.sh"
web_run "$@"
