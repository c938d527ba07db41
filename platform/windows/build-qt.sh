#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source,
# the same version as the installed qt6-base-dev, with the MinGW-w64
# compilers, and prints the folder it is installed in:
#   platform/windows/build-qt.sh
#   platform/windows/build-qt.sh --prefix   only prints it, if it is built
# The build is cached outside the tree, named after the version and the
# options, and is taken as done only once its stamp exists: a failed or
# interrupted build leaves nothing that a later run would take for finished.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# Only what the game and its tests use: Core, Gui, Widgets and Test, the
# windows platform and the Vista style, Qt's own copies of the libraries it
# bundles, and none of OpenGL, D-Bus, SQL, network, printing or XML.
options=(
    -release -static -static-runtime -optimize-size
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-glib
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-testlib_selfcover
    -no-feature-tabletevent -no-feature-androiddeployqt -no-feature-windeployqt
    -no-feature-jpeg -no-feature-gif -no-feature-movie
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog
    -no-feature-errormessage -no-feature-progressdialog
    -no-feature-wizard -no-feature-mdiarea -no-feature-calendarwidget -no-feature-dockwidget
    -no-feature-splashscreen -no-feature-lcdnumber -no-feature-dial -no-feature-undoview
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion
)
toolchain=$here/toolchain.cmake
# This script and the toolchain are part of the options.
hash=$(printf '%s\n' "$version" "${options[@]}" | cat - "$toolchain" "${BASH_SOURCE[0]}" |
    sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kormeth/qt-windows-${version//[^A-Za-z0-9.]/_}-$hash
prefix=$cache/install
if [ -f "$cache/stamp" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --prefix ]; then
    echo "no Qt for Windows in $cache: platform/windows/build-qt.sh builds it" >&2
    exit 1
fi

started=$(date +%s)
rm -rf "$cache"
mkdir -p "$cache"
work=$cache/work
# The sources and the build folder (2.5 GB) go whatever happens; the log stays.
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/apt/archives/partial"

# Debian's source of exactly the installed version, fetched by apt from the
# machine's own mirrors and checked against their signed index, through a
# private configuration that leaves the machine's own as it was.
for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/apt/sources.list.d/${file##*/}"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
else
    : >"$work/apt/sources.list"
fi
apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache::Archives=$work/apt/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" -qq update >&2
(cd "$work" && apt-get "${apt_options[@]}" -qq source "qt6-base=$version" >&2)
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

mkdir -p "$work/build"
(
    cd "$work/build"
    "$source_dir/configure" -prefix "$prefix" "${options[@]}" \
        -qt-host-path /usr -- \
        -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR= \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    cmake --build . --parallel "$(nproc)"
    cmake --install .
) >"$cache/build.log" 2>&1 || {
    tail -n 40 "$cache/build.log" >&2
    echo "the Qt build failed; its log is $cache/build.log" >&2
    exit 1
}
# Qt's licences, and its own statement of the code it bundles (its
# qt_attribution.json files) with the licence texts they name, for the
# licence texts shipped beside the game.
cp -r "$source_dir/LICENSES" "$prefix/LICENSES"
/usr/bin/python3 - "$source_dir" "$prefix/attributions" <<'PYTHON'
import json, os, re, shutil, sys

source, out = sys.argv[1:]
for folder, _, files in os.walk(source):
    if "qt_attribution.json" not in files:
        continue
    with open(os.path.join(folder, "qt_attribution.json"), encoding="utf-8") as f:
        entries = json.load(f, strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        name = re.sub(r"[^A-Za-z0-9.+-]+", "-", entry.get("Id") or entry["Name"]).strip("-")
        target = os.path.join(out, name)
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, "qt_attribution.json"), "w", encoding="utf-8") as f:
            json.dump(entry, f, indent=2, ensure_ascii=False)
        licence_files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
        for licence in filter(None, licence_files):
            path = os.path.normpath(os.path.join(folder, licence))
            if os.path.isfile(path):
                shutil.copy(path, os.path.join(target, os.path.basename(path)))
PYTHON
# The source package itself, to publish beside the binaries built from it.
mkdir -p "$cache/source"
find "$work" -maxdepth 1 -type f \( -name '*.dsc' -o -name '*.tar.*' \) -exec mv {} "$cache/source/" \;
echo "$version" >"$cache/version"
echo "Qt $version for Windows built in $(($(date +%s) - started)) s" >&2
touch "$cache/stamp"
echo "$prefix"
