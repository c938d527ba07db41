# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The windows preset's toolchain: the static Qt for Windows that
# build-qt.sh made in the cache, on top of the MinGW-w64 toolchain. Found
# here, so the preset needs nothing set beforehand.
if(NOT DEFINED ENV{KORMETH_WINDOWS_QT})
    include("${CMAKE_CURRENT_LIST_DIR}/../cached-qt.cmake")
    kormeth_cached_qt("${CMAKE_CURRENT_LIST_DIR}/build-qt.sh" prefix)
    set(ENV{KORMETH_WINDOWS_QT} "${prefix}")
endif()
# A folder configured with another Qt would go on finding that one.
if(DEFINED CACHE{Qt6_DIR} AND NOT Qt6_DIR MATCHES "^$ENV{KORMETH_WINDOWS_QT}/")
    message(FATAL_ERROR "${CMAKE_BINARY_DIR} was configured with the Qt in ${Qt6_DIR}; "
                        "this one is $ENV{KORMETH_WINDOWS_QT}: configure it with --fresh")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake")
include("$ENV{KORMETH_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
