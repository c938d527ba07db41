# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The windows preset's toolchain: the static Qt for Windows, built once
# into the cache, on top of the MinGW-w64 toolchain. Found here, so the
# preset needs nothing set beforehand.
if(NOT DEFINED ENV{KORMETH_WINDOWS_QT})
    # Windows adds a static C++ runtime, and has no use for OpenGL. Debian
    # 12's Qt 6.4 also leaves out the widgets and formats no window of the
    # game shows: less to build, and a smaller game (its own styles need its
    # menus, tool bars, item views, tab widgets and input dialog, and its
    # DirectWrite fonts Direct2D). Debian 13's Qt 6.8 keeps them all: its
    # Windows 11 style uses the graphics view, style sheets and command-link
    # buttons. Qt's own files are changed where the game needs less
    # (qt-patches/, each patch says why).
    include("${CMAKE_CURRENT_LIST_DIR}/../cached-qt.cmake")
    execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev
        OUTPUT_VARIABLE qt_version COMMAND_ERROR_IS_FATAL ANY)
    set(version_options)
    if(qt_version VERSION_LESS 6.5)
        set(version_options
            -no-feature-graphicsview -no-feature-graphicseffect -no-feature-style-stylesheet
            -no-feature-completer -no-feature-fontcombobox -no-feature-textbrowser
            -no-feature-keysequenceedit -no-feature-commandlinkbutton -no-feature-toolbox
            -no-feature-splitter -no-feature-sizegrip -no-feature-rubberband
            -no-feature-datawidgetmapper -no-feature-columnview -no-feature-systemtrayicon
            -no-feature-gestures -no-feature-scroller -no-feature-whatsthis -no-feature-pdf
            -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
            -no-feature-syntaxhighlighter -no-feature-picture -no-feature-imageformat_bmp
            -no-feature-imageformat_ppm -no-feature-imageformat_xbm)
    else()
        # Qt 6.5 and later can compile each module as a few large files, in
        # some 40 % less time.
        set(version_options -unity-build)
    endif()
    file(GLOB qt_patches CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/qt-patches/*.patch")
    kormeth_cached_qt(prefix PLATFORM windows OPTIONS -static-runtime -no-opengl ${version_options}
        PATCHES ${qt_patches}
        CMAKE_ARGS "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake"
                   -DCMAKE_CROSSCOMPILING_EMULATOR=
        INPUTS "${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake")
    set(ENV{KORMETH_WINDOWS_QT} "${prefix}")
endif()
# A folder configured with another Qt forgets where it found that one.
if(DEFINED CACHE{Qt6_DIR} AND NOT Qt6_DIR MATCHES "^$ENV{KORMETH_WINDOWS_QT}/")
    string(REGEX REPLACE "/lib/cmake/Qt6$" "/" old_qt "${Qt6_DIR}")
    get_cmake_property(entries CACHE_VARIABLES)
    foreach(entry IN LISTS entries)
        string(FIND "$CACHE{${entry}}" "${old_qt}" at)
        if(at GREATER_EQUAL 0)
            unset(${entry} CACHE)
        endif()
    endforeach()
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake")
include("$ENV{KORMETH_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
