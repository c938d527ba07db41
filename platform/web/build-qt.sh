#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static, single-threaded Qt for WebAssembly from Debian 13's own
# qt6-base source with Debian 13's emscripten, and prints the folder it is
# installed in. On an older Debian it is built in the Debian 13 tree that
# environment.sh keeps. It is cached outside the tree, as qt-cache.sh keeps
# it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/environment.sh"
. "$here/../qt-features.sh"

# The cuts every platform's Qt shares; the browser's Qt is single-threaded,
# and keeps OpenGL, without which its platform plugin has no backing store.
# Every byte is downloaded before the first frame: the widgets, image
# formats, style sheets and MIME database the game never uses go too (XPM
# stays: drag and drop needs it), and HarfBuzz: the page writes only Chinese
# and ASCII, which Qt's own shaping lays out alike.
options=("${qt_common_options[@]}" -platform wasm-emscripten -no-feature-thread -no-feature-harfbuzz
    -no-feature-style-stylesheet -no-feature-mimetype-database -no-feature-itemviews
    -no-feature-graphicsview -no-feature-graphicseffect
    -no-feature-completer -no-feature-combobox -no-feature-fontcombobox
    -no-feature-listwidget -no-feature-tablewidget -no-feature-treewidget
    -no-feature-treeview -no-feature-tableview -no-feature-columnview
    -no-feature-tabwidget -no-feature-tabbar -no-feature-toolbox
    -no-feature-mainwindow -no-feature-menubar -no-feature-statusbar -no-feature-toolbar
    -no-feature-splitter -no-feature-keysequenceedit -no-feature-spinbox
    -no-feature-datetimeedit -no-feature-inputdialog -no-feature-fscompleter
    -no-feature-filesystemmodel -no-feature-syntaxhighlighter -no-feature-textbrowser
    -no-feature-commandlinkbutton -no-feature-sizegrip -no-feature-rubberband
    -no-feature-pdf -no-feature-whatsthis
    -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-systemtrayicon
    -no-feature-sessionmanager -no-feature-sharedmemory -no-feature-gestures -no-feature-scroller
    -no-feature-commandlineparser
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-picture
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    -no-feature-standarditemmodel -no-feature-permissions)
version=$(web_run dpkg-query -W -f='${Version}' qt6-base-dev)
. "$here/../qt-cache.sh"
qt_cache_open web "${BASH_SOURCE[0]}" "$here/environment.sh" \
    "$here"/qt-patches/*.patch

source_dir=$(web_run "$qt_platform_dir/debian/debian-source.sh" qt6-base "$version" "$qt_work")
# Qt's own files as the page needs them (each patch says why); a patch that
# no longer applies exactly stops the build.
for change in "$here"/qt-patches/*.patch; do
    web_run patch --directory="$source_dir" --strip=1 --forward --batch --fuzz=0 \
        --input="$change" >/dev/null || { echo "$change does not apply to Qt $version" >&2; exit 1; }
done
mkdir -p "$qt_work/build"
# Each step only after the last succeeded: set -e does not reach inside a
# list that is tested with ||.
(
    cd "$qt_work/build" &&
        web_run "$source_dir/configure" -prefix "$qt_prefix" "${options[@]}" -qt-host-path /usr -- \
            -G Ninja -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake &&
        web_run cmake --build . --parallel "$(nproc)" &&
        web_run cmake --install .
) >"$qt_cache/build.log" 2>&1 || {
    tail -n 40 "$qt_cache/build.log" >&2
    echo "the Qt build failed; its log is $qt_cache/build.log" >&2
    exit 1
}
qt_cache_close "$source_dir"
