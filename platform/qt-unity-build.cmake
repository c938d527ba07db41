# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Included by Qt's own build after its top-level project(), and run once
# every target exists: two libraries Qt compiles file by file, each file
# parsing the same large headers again, are compiled as a few large files.

# Sets the sources of a target as to be compiled together or not.
function(kormeth_qt_unity_sources target skip)
    get_target_property(folder ${target} SOURCE_DIR)
    list(TRANSFORM ARGN PREPEND "${folder}/" REGEX "^[^/$]")
    if(ARGN)
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ${skip})
    endif()
endfunction()

function(kormeth_qt_unity_build)
    # HarfBuzz is made to be compiled as one file (its harfbuzz.cc): a
    # quarter of the time, as one. Qt marks each of its sources as apart.
    # As one, its subsetter's code is linked whole, and that calls on the
    # layout graph's, which Qt leaves out while nothing does.
    if(TARGET BundledHarfbuzz)
        get_target_property(folder BundledHarfbuzz SOURCE_DIR)
        if(EXISTS "${folder}/src/graph/gsubgpos-context.cc")
            target_sources(BundledHarfbuzz PRIVATE "${folder}/src/graph/gsubgpos-context.cc")
        endif()
        get_target_property(sources BundledHarfbuzz SOURCES)
        kormeth_qt_unity_sources(BundledHarfbuzz OFF ${sources})
        set_target_properties(BundledHarfbuzz PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    endif()
    # Qt's unity build leaves out its GUI library on Windows and on X11's
    # systems, the browser's among them. On Windows two of its files define
    # what others beside them do (Direct3D 11's and 12's render targets, a
    # font table); the rest compile together, in 60 % of the time.
    if(TARGET Gui AND QT_UNITY_BUILD)
        kormeth_qt_unity_sources(Gui ON rhi/qrhid3d12.cpp text/windows/qwindowsfontengine.cpp)
        set_target_properties(Gui PROPERTIES UNITY_BUILD ON)
    endif()
    # Qt 6.4 has no unity build of its own: its three libraries are batched
    # here, in three quarters of the time on two cores, but for the files
    # whose names clash with a neighbour's (tables and helpers of the same
    # name, macros of Windows' headers).
    if(NOT QT_UNITY_BUILD)
        kormeth_qt_unity_sources(Core ON global/qrandom.cpp io/qbuffer.cpp io/qurlquery.cpp
            io/qurlrecode.cpp kernel/qmetaobjectbuilder.cpp serialization/qcborstreamwriter.cpp
            text/qstring.cpp text/qunicodetools.cpp time/qjalalicalendar.cpp)
        kormeth_qt_unity_sources(Gui ON image/qpixmapcache.cpp kernel/qplatformintegrationfactory.cpp
            kernel/qwindowsysteminterface.cpp text/windows/qwindowsfontengine.cpp
            util/qpkmhandler.cpp)
        kormeth_qt_unity_sources(Widgets ON accessible/qaccessiblewidgets.cpp)
        set_target_properties(Core Gui Widgets PROPERTIES UNITY_BUILD ON)
    endif()
endfunction()
cmake_language(DEFER CALL kormeth_qt_unity_build)
