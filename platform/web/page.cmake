# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Assembles the page's folder from the built game, and its zip:
#   cmake -DPAGE_INPUTS=.../page-inputs.cmake -P page.cmake
# from what the build says it is made from; or included by a script that
# sets those itself, PAGE_SCRIPT among them for a page script of its own.
cmake_minimum_required(VERSION 3.25)
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
include("${web_dir}/../../cmake/KormethZip.cmake")
if(PAGE_INPUTS)
    include("${PAGE_INPUTS}")
endif()
if(NOT PAGE_SCRIPT)
    set(PAGE_SCRIPT "${web_dir}/page.js")
endif()
file(REMOVE_RECURSE "${PAGE_DIR}")
file(MAKE_DIRECTORY "${PAGE_DIR}/licences/emscripten" "${PAGE_DIR}/licences/fonts-noto-cjk")

# The scripts and the code carry their contents' hash in their names: a
# browser's cache, or a server's, never gives one release's beside
# another's.
function(kormeth_page_copy source variable)
    file(SHA256 "${source}" sum)
    string(SUBSTRING "${sum}" 0 12 sum)
    cmake_path(GET source STEM LAST_ONLY stem)
    cmake_path(GET source EXTENSION LAST_ONLY extension)
    set(name "${stem}.${sum}${extension}")
    file(COPY_FILE "${source}" "${PAGE_DIR}/${name}")
    set(${variable} "${name}" PARENT_SCOPE)
endfunction()
kormeth_page_copy("${GAME_DIR}/kormeth.wasm" KORMETH_GAME_CODE)
kormeth_page_copy("${GAME_DIR}/kormeth.js" KORMETH_GAME_SCRIPT)
kormeth_page_copy("${LOADER_DIR}/qtloader.js" KORMETH_LOADER_SCRIPT)
kormeth_page_copy("${PAGE_SCRIPT}" KORMETH_PAGE_SCRIPT)
file(SIZE "${GAME_DIR}/kormeth.wasm" KORMETH_GAME_CODE_SIZE)
file(COPY "${SOURCE_DIR}/window/data/io.github.kormeth.Kormeth.svg"
          "${ICONS_DIR}/icon-192.png" "${ICONS_DIR}/icon-512.png"
          "${ICONS_DIR}/icon-maskable-512.png" "${ICONS_DIR}/apple-touch-icon.png"
     DESTINATION "${PAGE_DIR}")

# The page runs its own scripts and code and nothing else: no inline
# script, no string run as code. Styles may be inline, as Qt's page writes
# its own at run time, and images data: URLs, as its window's are.
file(READ "${web_dir}/page.css" KORMETH_PAGE_STYLE)
set(KORMETH_PAGE_POLICY "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; object-src 'none'; base-uri 'none'; form-action 'none'")
set(KORMETH_VERSION_TEXT "${VERSION_TEXT}")
configure_file("${web_dir}/index.html.in" "${PAGE_DIR}/index.html" @ONLY)
configure_file("${web_dir}/manifest.webmanifest.in" "${PAGE_DIR}/manifest.webmanifest" @ONLY)

# The service worker keeps every file the page loads, under a name made
# from their contents.
set(page_files ./ index.html ${KORMETH_GAME_SCRIPT} ${KORMETH_GAME_CODE} ${KORMETH_LOADER_SCRIPT}
    ${KORMETH_PAGE_SCRIPT} manifest.webmanifest io.github.kormeth.Kormeth.svg apple-touch-icon.png)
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
foreach(name IN ITEMS ${KORMETH_GAME_SCRIPT} ${KORMETH_GAME_CODE})
    execute_process(COMMAND gzip -9 -n -k "${PAGE_DIR}/${name}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k "${PAGE_DIR}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

kormeth_zip("${PAGE_DIR}" "${PAGE_DIR}.zip" "${RELEASE_DATE}")
message(STATUS "The page: ${PAGE_DIR}, and ${PAGE_DIR}.zip")
