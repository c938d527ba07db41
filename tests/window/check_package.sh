#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package, unpacks it into a scratch root and starts the
# game from there on Xvfb.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" >/dev/null)
package="$work/kormeth_1.00_amd64.deb"
[ -f "$package" ] || { echo "no $package: $(ls "$work")"; exit 1; }

depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done

root="$work/root"
dpkg -x "$package" "$root"
for file in usr/bin/kormeth \
    usr/share/applications/io.github.kormeth.Kormeth.desktop \
    usr/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/io.github.kormeth.Kormeth.svg; do
    [ -e "$root/$file" ] || { echo "not in the package: $file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/io.github.kormeth.Kormeth.desktop"

# The unpacked executable opens its window.
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash -c '"$1" & game=$!
             found=$(timeout 20 xdotool search --sync --onlyvisible --name "^Kormeth$" | head -n 1)
             kill "$game"; wait "$game" 2>/dev/null || true
             [ -n "$found" ]' _ "$root/usr/bin/kormeth"
echo "package checks passed"
