#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source,
# the same version as the installed qt6-base-dev, with the MinGW-w64
# compilers, and prints the folder it is installed in.
# It is cached outside the tree, as qt-cache.sh keeps it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# The cuts every platform's Qt shares; Windows adds a static C++ runtime,
# and has no use for OpenGL.
. "$here/../qt-features.sh"
options=("${qt_common_options[@]}" -static-runtime -no-opengl)
toolchain=$here/toolchain.cmake
. "$here/../qt-cache.sh"
qt_cache_open windows "${BASH_SOURCE[0]}" "$toolchain"

source_dir=$("$qt_platform_dir/debian/debian-source.sh" qt6-base "$version" "$qt_work")
mkdir -p "$qt_work/build"
# Each step only after the last succeeded: set -e does not reach inside a
# list that is tested with ||.
(
    cd "$qt_work/build" &&
        "$source_dir/configure" -prefix "$qt_prefix" "${options[@]}" \
            -qt-host-path /usr -- \
            -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake \
            -DCMAKE_CROSSCOMPILING_EMULATOR= \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF &&
        cmake --build . --parallel "$(nproc)" &&
        cmake --install .
) >"$qt_cache/build.log" 2>&1 || {
    tail -n 40 "$qt_cache/build.log" >&2
    echo "the Qt build failed; its log is $qt_cache/build.log" >&2
    exit 1
}
qt_cache_close "$source_dir"
