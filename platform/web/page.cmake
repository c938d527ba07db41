# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Assembles the page's folder from the built game, and its zip:
#   cmake -DGAME_DIR=... -DLOADER_DIR=... -DPAGE_DIR=... -DSOURCE_DIR=... -DQT_PREFIX=...
#         -DVERSION_TEXT=... -DRELEASE_DATE=... -DICONS_DIR=...
#         -P page.cmake
# Every file gets the release's day as its time, so two builds give the same
# zip.
cmake_minimum_required(VERSION 3.25)
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
file(REMOVE_RECURSE "${PAGE_DIR}")
file(MAKE_DIRECTORY "${PAGE_DIR}/licences/emscripten" "${PAGE_DIR}/licences/fonts-noto-cjk")

file(COPY "${GAME_DIR}/kormeth.js" "${GAME_DIR}/kormeth.wasm" "${LOADER_DIR}/qtloader.js"
          "${web_dir}/page.js" "${SOURCE_DIR}/window/data/io.github.kormeth.Kormeth.svg"
          "${ICONS_DIR}/icon-192.png" "${ICONS_DIR}/icon-512.png"
          "${ICONS_DIR}/icon-maskable-512.png" "${ICONS_DIR}/apple-touch-icon.png"
     DESTINATION "${PAGE_DIR}")
set(KORMETH_VERSION_TEXT "${VERSION_TEXT}")
configure_file("${web_dir}/index.html.in" "${PAGE_DIR}/index.html" @ONLY)
configure_file("${web_dir}/manifest.webmanifest.in" "${PAGE_DIR}/manifest.webmanifest" @ONLY)

# The service worker keeps every file the page loads, under a name made
# from their contents.
set(page_files ./ index.html kormeth.js kormeth.wasm qtloader.js page.js manifest.webmanifest
    io.github.kormeth.Kormeth.svg apple-touch-icon.png)
set(contents "")
foreach(name IN LISTS page_files)
    if(NOT name STREQUAL "./")
        file(SHA256 "${PAGE_DIR}/${name}" sum)
        string(APPEND contents "${sum} ${name}\n")
    endif()
endforeach()
string(SHA256 page_hash "${contents}")
string(SUBSTRING "${page_hash}" 0 16 KORMETH_PAGE_HASH)
list(TRANSFORM page_files PREPEND "'")
list(TRANSFORM page_files APPEND "'")
list(JOIN page_files ", " KORMETH_PAGE_FILES)
configure_file("${web_dir}/service-worker.js.in" "${PAGE_DIR}/service-worker.js" @ONLY)

# The licences of everything inside: the game, Qt and the code it bundles,
# emscripten's runtime and C library, and the fonts.
file(COPY "${SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt" DESTINATION "${PAGE_DIR}/licences/kormeth")
file(COPY "${QT_PREFIX}/LICENSES" "${QT_PREFIX}/attributions" DESTINATION "${PAGE_DIR}/licences/qt")
file(COPY_FILE /usr/share/doc/emscripten/copyright "${PAGE_DIR}/licences/emscripten/copyright")
file(COPY_FILE /usr/share/doc/fonts-noto-cjk/copyright "${PAGE_DIR}/licences/fonts-noto-cjk/copyright")

# What a web server may send instead, already compressed.
foreach(name IN ITEMS kormeth.js kormeth.wasm)
    execute_process(COMMAND gzip -9 -n -k "${PAGE_DIR}/${name}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k "${PAGE_DIR}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE everything LIST_DIRECTORIES true "${PAGE_DIR}/*")
execute_process(COMMAND touch -h -d "${RELEASE_DATE} 00:00:00 UTC" "${PAGE_DIR}" ${everything}
    COMMAND_ERROR_IS_FATAL ANY)
cmake_path(GET PAGE_DIR PARENT_PATH parent)
cmake_path(GET PAGE_DIR FILENAME folder)
file(REMOVE "${PAGE_DIR}.zip")
execute_process(COMMAND sh -c "find '${folder}' | LC_ALL=C sort | TZ=UTC zip -q -X -@ '${PAGE_DIR}.zip'"
    WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "The page: ${PAGE_DIR}, and ${PAGE_DIR}.zip")
