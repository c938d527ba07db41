# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What every Qt built here for another platform leaves out, sourced by the
# platforms' build-qt.sh: only what the game and its tests use (Core, Gui,
# Widgets and Test, the platform's plugin and style, Qt's own copies of the
# libraries it bundles), and none of D-Bus, SQL, network, printing or XML.
qt_common_options=(
    -release -static -optimize-size
    -nomake examples -nomake tests
    -no-dbus -no-icu -no-glib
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
