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

cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release \
    -DKORMETH_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/build" --target kormeth >/dev/null
for build in "$build_dir" "$work/build"; do
    name=$(basename "$build")
    "$source_dir/tools/package-windows.sh" "$build" "$qt_prefix" "$work/packages-$name" >/dev/null
done
cmp "$build_dir/window/kormeth.exe" "$work/build/window/kormeth.exe"
cmp "$work/packages-$(basename "$build_dir")"/*.zip "$work/packages-build"/*.zip
echo "the exe and the zip are the same bytes from two builds"
