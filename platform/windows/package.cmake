# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows build for players into PACKAGES_DIR, from what the build
# says it is made from:
#   cmake -DPACKAGE_INPUTS=.../package-inputs.cmake -P package.cmake
#   kormeth-VERSION-windows-x64.zip  kormeth.exe, a read-me and the licences
#   kormeth-VERSION-x64.msi          the same, installed into Program Files
#   kormeth-VERSION-source.tar.xz    the source they were built from, with
#                                    Debian's qt6-base source beside it
cmake_minimum_required(VERSION 3.25)
set(windows_dir "${CMAKE_CURRENT_LIST_DIR}")
include("${windows_dir}/../../cmake/KormethZip.cmake")
include("${PACKAGE_INPUTS}")
file(STRINGS "${QT_PREFIX}/../version" QT_VERSION)
set(VERSION "${VERSION_TEXT}")
set(stage "${WORK_DIR}/kormeth-${VERSION}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${stage}" "${PACKAGES_DIR}")

# Texts a player opens in Notepad, in Windows' line ends.
file(COPY_FILE "${EXE}" "${stage}/kormeth.exe")
configure_file("${windows_dir}/README.txt" "${stage}/README.txt" @ONLY NEWLINE_STYLE CRLF)
configure_file("${SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt" "${stage}/LICENSE.txt"
    @ONLY NEWLINE_STYLE CRLF)

# Qt's licences, then the code Qt bundles as its own attribution files name
# it: all of qtbase's, less what a Windows build of Core, Gui and Widgets
# leaves out (other platforms, D-Bus, OpenGL, networking, the test library).
set(left_out android-.* cocoa-.* kwin libdbus-.* linuxperf valgrind xcb-.* xserverhelper
    qeventdispatcher-cf extra-cmake-modules catch2 cycle opengl-.* vulkan-.*
    VulkanMemoryAllocator psl libpsl forkfd dejayvu vera-font)
list(JOIN left_out "|" left_out)
set(notice "Kormeth ${VERSION} for Windows contains Qt ${QT_VERSION} and the code below.\n\n")
foreach(licence IN ITEMS LGPL-3.0-only GPL-2.0-only GPL-3.0-only)
    file(READ "${QT_PREFIX}/LICENSES/${licence}.txt" text)
    string(APPEND notice "==== Qt: ${licence} ====\n${text}\n")
endforeach()
file(GLOB components LIST_DIRECTORIES true "${QT_PREFIX}/attributions/*")
foreach(folder IN LISTS components)
    cmake_path(GET folder FILENAME name)
    if(name MATCHES "^(${left_out})$")
        continue()
    endif()
    string(APPEND notice "==== ${name} ====\n")
    file(READ "${folder}/qt_attribution.json" entry)
    foreach(key IN ITEMS Name Version License Copyright)
        string(JSON value ERROR_VARIABLE missing GET "${entry}" ${key})
        if(NOT missing)
            string(APPEND notice "${key}: ${value}\n")
        endif()
    endforeach()
    file(GLOB texts "${folder}/*")
    foreach(text_file IN LISTS texts)
        if(NOT text_file MATCHES "/qt_attribution.json$")
            file(READ "${text_file}" text)
            string(APPEND notice "\n${text}")
        endif()
    endforeach()
    string(APPEND notice "\n")
endforeach()
string(REPLACE "\n" "\r\n" notice "${notice}")
file(WRITE "${stage}/THIRD-PARTY-LICENSES.txt" "${notice}")

kormeth_zip("${stage}" "${PACKAGES_DIR}/kormeth-${VERSION}-windows-x64.zip" "${RELEASE_DATE}")

# wixl takes the files' paths relative to where it runs.
file(COPY_FILE "${ICON}" "${stage}/kormeth.ico")
execute_process(COMMAND wixl -a x64 -D "Version=${MSI_VERSION}" -D SourceDir=.
        -o "${PACKAGES_DIR}/kormeth-${VERSION}-x64.msi" "${windows_dir}/kormeth.wxs"
    WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)

# The source, as the GPL asks of anyone who passes the binaries on: the
# checkout, with the changes not yet committed.
execute_process(COMMAND git stash create WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(WARNING "${SOURCE_DIR} is no git checkout: no source archive beside the game")
else()
    if(tree STREQUAL "")
        set(tree HEAD)
    endif()
    execute_process(COMMAND git -c "tar.tar.xz.command=xz -c" archive --prefix=kormeth-${VERSION}/
            -o "${PACKAGES_DIR}/kormeth-${VERSION}-source.tar.xz" ${tree}
        WORKING_DIRECTORY "${SOURCE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
endif()
file(GLOB qt_source "${QT_PREFIX}/../source/*")
file(COPY ${qt_source} DESTINATION "${PACKAGES_DIR}")
