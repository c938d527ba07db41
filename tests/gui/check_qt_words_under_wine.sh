#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs qtwords.exe under Wine with the locale LANG, on an X server of its
# own, and checks the words Qt shows against OK and SELECT_ALL:
#   check_qt_words_under_wine.sh QTWORDS.exe LANG OK SELECT_ALL
set -euo pipefail
words=$(mktemp)
trap 'rm -f "$words"' EXIT
LANG=$2 LC_ALL=$2 xvfb-run --auto-servernum --server-args="-noreset -screen 0 1280x1024x24" \
    wine "$1" "Z:${words//\//\\}"
ok=$(sed -n 1p "$words")
select_all=$(sed -n 2p "$words" | cut -f1)
echo "under $2: the message box's button reads '$ok', the menu has '$select_all'"
[ "$ok" = "$3" ] && [ "${select_all//&/}" = "$4" ]
