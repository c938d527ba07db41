#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch prefix and checks what a desktop finds
# there, then compiles the Windows version resource.
set -euo pipefail
build_dir=$1
resource=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for file in bin/kormeth \
    share/applications/io.github.kormeth.Kormeth.desktop \
    share/metainfo/io.github.kormeth.Kormeth.metainfo.xml \
    share/icons/hicolor/scalable/apps/io.github.kormeth.Kormeth.svg; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/kormeth" ] || { echo "bin/kormeth is not executable"; exit 1; }

desktop-file-validate "$prefix/share/applications/io.github.kormeth.Kormeth.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml"
grep -q '<release version="1.00"' "$prefix/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml"

# The host's C preprocessor stands in for the cross compiler's.
decompiled=$(x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc \
    "$resource" -O rc)
x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc \
    "$resource" -O coff -o "$prefix/kormeth.res"
for expected in 'LANGUAGE 4, 2' 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' \
    'BLOCK "080404b0"' 'VALUE "FileVersion", "1.00"' 'VALUE "ProductVersion", "1.00"' \
    'VALUE "Translation", 0x804, 1200'; do
    grep -qF "$expected" <<<"$decompiled" || { echo "resource lacks: $expected"; exit 1; }
done
echo "install and resource checks passed"
