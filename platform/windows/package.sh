#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows build for players, into OUT_DIR:
#   platform/windows/package.sh EXE ICON QT_PREFIX OUT_DIR
#   kormeth-VERSION-windows-x64.zip  kormeth.exe, a read-me and the licences
#   kormeth-VERSION-x64.msi          the same, installed into Program Files
#   kormeth-VERSION-source.tar.xz    the source they were built from, with
#                                    Debian's qt6-base source beside it
# The zip holds the same bytes for the same build: fixed times and order.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project_dir=$(cd "$here/../.." && pwd)
exe=$(realpath "$1")
icon=$(realpath "$2")
qt_prefix=$(realpath "$3")
out_dir=$(realpath -m "$4")
version=$(dpkg-parsechangelog -l "$project_dir/debian/changelog" -S Version)
qt_version=$(cat "$qt_prefix/../version")
# Every time in the archive is the changelog's, as Debian's builds do.
epoch=$(dpkg-parsechangelog -l "$project_dir/debian/changelog" -S Timestamp)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/kormeth-$version
mkdir -p "$stage" "$out_dir"

cp "$exe" "$stage/kormeth.exe"
sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" \
    "$here/README.txt" | sed 's/$/\r/' >"$stage/README.txt"
sed 's/$/\r/' "$project_dir/LICENSES/GPL-3.0-or-later.txt" >"$stage/LICENSE.txt"

# Qt's licences, then the code Qt bundles as its own attribution files name
# it: all of qtbase's, less what a Windows build of Core, Gui and Widgets
# leaves out (other platforms, D-Bus, OpenGL, networking, the test library).
{
    echo "Kormeth $version for Windows contains Qt $qt_version and the code below."
    echo
    for licence in LGPL-3.0-only GPL-2.0-only GPL-3.0-only; do
        echo "==== Qt: $licence ===="
        cat "$qt_prefix/LICENSES/$licence.txt"
        echo
    done
    for folder in "$qt_prefix"/attributions/*/; do
        name=$(basename "$folder")
        case "$name" in
        android-* | cocoa-* | kwin | libdbus-* | linuxperf | valgrind | xcb-* | xserverhelper | \
            qeventdispatcher-cf | extra-cmake-modules | catch2 | cycle | opengl-* | vulkan-* | \
            VulkanMemoryAllocator | psl | libpsl | forkfd | dejayvu | vera-font)
            continue
            ;;
        esac
        echo "==== $name ===="
        /usr/bin/python3 -c 'import json,sys; e=json.load(open(sys.argv[1])); print("\n".join(f"{k}: {e[k]}" for k in ("Name","Version","License","Copyright") if k in e))' \
            "$folder/qt_attribution.json"
        for text in "$folder"*; do
            [ "$(basename "$text")" = qt_attribution.json ] || { echo; cat "$text"; }
        done
        echo
    done
} | sed 's/$/\r/' >"$stage/THIRD-PARTY-LICENSES.txt"

find "$stage" -exec touch -h -d "@$epoch" {} +
zip_file=$out_dir/kormeth-$version-windows-x64.zip
rm -f "$zip_file"
(cd "$work" && find "kormeth-$version" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")

cp "$icon" "$stage/kormeth.ico"
# Windows Installer versions are numbers: 1.00 is 1.0.0.
msi_version=$(awk -F. '{ printf "%d.%d.0", $1, $2 }' <<<"$version")
# wixl takes the files' paths relative to where it runs.
(cd "$stage" && wixl -a x64 -D "Version=$msi_version" -D SourceDir=. \
    -o "$out_dir/kormeth-$version-x64.msi" "$here/kormeth.wxs")

# The source, as the GPL asks of anyone who passes the binaries on.
"$project_dir/platform/debian/build-package.sh" "$project_dir" "$work/source" -S >/dev/null
cp "$work/source/kormeth_$version.tar.xz" "$out_dir/kormeth-$version-source.tar.xz"
cp "$qt_prefix"/../source/* "$out_dir/"
ls -l "$out_dir"
