#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds kormeth.exe a second time, in another folder, packs both builds'
# zips, and checks that the exe and the zip are the same bytes:
#   check_windows_reproducible.sh SOURCE_DIR BUILD_DIR QT_PREFIX
set -euo pipefail
source_dir=$1
build_dir=$2
qt_prefix=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The windows preset's own settings, in another folder and without tests.
(cd "$source_dir" && KORMETH_WINDOWS_QT=$qt_prefix cmake --preset windows -B "$work/build" \
    -DBUILD_TESTING=OFF >/dev/null)
cmake --build "$work/build" --target kormeth >/dev/null
for build in "$build_dir" "$work/build"; do
    name=$(basename "$build")
    "$source_dir/tools/package-windows.sh" "$build" "$qt_prefix" "$work/packages-$name" >/dev/null
done
cmp "$build_dir/window/kormeth.exe" "$work/build/window/kormeth.exe"
cmp "$work/packages-$(basename "$build_dir")"/*.zip "$work/packages-build"/*.zip
echo "the exe and the zip are the same bytes from two builds"
