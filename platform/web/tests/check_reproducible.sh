#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the page a second time, from scratch in a folder of its own, and
# compares its folder and zip with the first build's, byte for byte:
#   check_reproducible.sh SOURCE_DIR SECOND_DIR PAGE_DIR SOURCE_DATE_EPOCH BUILD_OPTION...
set -euo pipefail
source_dir=$1
second=$2
page=$3
epoch=$4
shift 4
run=$(dirname "${BASH_SOURCE[0]}")/../tools.sh
rm -rf "$second"
mkdir -p "$second"
second_page=$second/$(basename "$page")
bash "$run" cmake -S "$source_dir" -B "$second/wasm" "$@" \
    "-DKORMETH_WEB_PAGE_DIR=$second_page" >/dev/null
bash "$run" env SOURCE_DATE_EPOCH="$epoch" cmake --build "$second/wasm" --target web_page >/dev/null
if ! diff -r "$page" "$second_page" || ! cmp "$page.zip" "$second_page.zip"; then
    echo "two builds of the page differ" >&2
    exit 1
fi
rm -rf "$second"
echo "two builds gave the same folder and zip"
