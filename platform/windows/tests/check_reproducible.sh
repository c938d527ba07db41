#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds kormeth.exe and its zip a second time, in another folder, and checks
# that the exe and the zip are the same bytes as the build's own:
#   check_reproducible.sh SOURCE_DIR BUILD_DIR QT_PREFIX
set -euo pipefail
source_dir=$1
build_dir=$2
qt_prefix=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The windows preset's own settings, in another folder and without tests.
(cd "$source_dir" && KORMETH_WINDOWS_QT=$qt_prefix cmake --preset windows -B "$work/build" \
    -DBUILD_TESTING=OFF >/dev/null)
cmake --build "$work/build" --target windows_packages >/dev/null
cmp "$build_dir/window/kormeth.exe" "$work/build/window/kormeth.exe"
cmp "$build_dir"/packages/*.zip "$work/build/packages"/*.zip
echo "the exe and the zip are the same bytes from two builds"
