# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Kormeth in the browser: what the game needs beyond the window code, built
# with emscripten and the web Qt, and the folder a web server serves.
# Included by the top level for an emscripten build, once the game's targets
# exist; the web preset's own build (driver.cmake) runs this one.
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
set(web_binary_dir "${CMAKE_BINARY_DIR}/platform/web")

# The browser has neither Qt's words nor any Chinese face: the page carries
# both, for Simplified Chinese, which is all its face can write. Of Qt's
# words it carries only those the window can show: the message box's
# button and the text box's menu. The face is Noto Sans CJK SC, cut down to
# what the game can show.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(KormethCarriedTranslations)
kormeth_qt_translations(qt_translations zh_CN)
set(translations)
foreach(source IN LISTS qt_translations)
    cmake_path(GET source FILENAME name)
    set(cut "${web_binary_dir}/translations/${name}")
    add_custom_command(OUTPUT "${cut}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${web_binary_dir}/translations"
        COMMAND "${Python3_EXECUTABLE}" "${web_dir}/qm_cut.py" "${source}" "${cut}"
                QPlatformTheme QLineEdit
        DEPENDS "${web_dir}/qm_cut.py" "${source}"
        VERBATIM)
    list(APPEND translations "${cut}")
endforeach()
add_custom_target(kormeth_web_translations DEPENDS ${translations})
add_dependencies(kormeth_window kormeth_web_translations)
kormeth_carry_translations(kormeth_window ${translations})
find_file(KORMETH_CJK_COLLECTION NotoSansCJK-Regular.ttc
    PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KORMETH_WEB_FONT "${web_binary_dir}/fonts/NotoSansCJKsc-Kormeth.ttf")
# The game's own words are in the window's sources and the core's, which
# writes the result line.
file(GLOB game_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/window/*.cpp"
    "${PROJECT_SOURCE_DIR}/window/*.h" "${PROJECT_SOURCE_DIR}/timing/*.cpp"
    "${PROJECT_SOURCE_DIR}/timing/*.h")
add_custom_command(OUTPUT "${KORMETH_WEB_FONT}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${web_binary_dir}/fonts"
    COMMAND "${Python3_EXECUTABLE}" "${web_dir}/font-subset.py" "${KORMETH_CJK_COLLECTION}"
            "${KORMETH_WEB_FONT}" ${translations} -- ${game_sources}
    DEPENDS "${web_dir}/font-subset.py" "${web_dir}/qm_cut.py" "${KORMETH_CJK_COLLECTION}"
            ${translations}
            ${game_sources}
    VERBATIM)
add_custom_target(kormeth_web_font DEPENDS "${KORMETH_WEB_FONT}")
add_dependencies(kormeth_window kormeth_web_font)
# Stored as it is: the page's server compresses the whole code better than
# the resource compiler compresses each file.
qt_add_resources(kormeth_window web_fonts
    OPTIONS --no-compress
    PREFIX /fonts
    BASE "${web_binary_dir}/fonts"
    FILES "${KORMETH_WEB_FONT}")

# Qt's loader for the game, and its own page, which the folder's replaces;
# both are written here, in the top build folder.
qt_finalize_target(kormeth)

# The whole layout in view on a page of any size, at Qt's own scale factor,
# the result line read out by a screen reader, and presses counted from
# when the page saw them.
target_sources(kormeth PRIVATE "${web_dir}/pagescale.cpp" "${web_dir}/pagescale.h"
    "${web_dir}/pageannouncer.cpp" "${web_dir}/pageannouncer.h"
    "${web_dir}/pagereleases.cpp" "${web_dir}/pagereleases.h")
target_include_directories(kormeth PRIVATE "${web_dir}")
target_link_libraries(kormeth PRIVATE Qt6::GuiPrivate)
target_compile_definitions(kormeth PRIVATE KORMETH_PAGE_SCALE)
# The names of the code's functions, by number, in kormeth.js.symbols beside
# the build and not in the page: a stack the browser reports from the page
# gives only the numbers.
target_link_options(kormeth PRIVATE --emit-symbol-map)

# The icons every launcher takes: PNGs at 192 and 512 px, a maskable one,
# and the one a phone's home screen shows.
include(KormethIcon)
set(web_icons_dir "${web_binary_dir}/icons")
kormeth_icon_png("${web_icons_dir}/icon-192.png" 192)
kormeth_icon_png("${web_icons_dir}/icon-512.png" 512)
kormeth_icon_png("${web_icons_dir}/icon-maskable-512.png" 512 PADDED)
kormeth_icon_png("${web_icons_dir}/apple-touch-icon.png" 180 OPAQUE)
add_custom_target(web_icons DEPENDS "${web_icons_dir}/icon-192.png" "${web_icons_dir}/icon-512.png"
    "${web_icons_dir}/icon-maskable-512.png" "${web_icons_dir}/apple-touch-icon.png")

# The folder and its zip, made from the built game.
set(KORMETH_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/kormeth-${KORMETH_VERSION_TEXT}-web" CACHE PATH
    "Where the page's folder is written, its zip beside it")
# What the folder is made from, for page.cmake, or a test's next release.
file(GENERATE OUTPUT "${web_binary_dir}/page-inputs.cmake" CONTENT
"set(GAME_DIR \"$<TARGET_FILE_DIR:kormeth>\")
set(LOADER_DIR \"${CMAKE_BINARY_DIR}\")
set(PAGE_DIR \"${KORMETH_WEB_PAGE_DIR}\")
set(SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(QT_PREFIX \"${QT6_INSTALL_PREFIX}\")
set(VERSION_TEXT \"${KORMETH_VERSION_TEXT}\")
set(RELEASE_DATE \"${KORMETH_RELEASE_DATE}\")
set(ICONS_DIR \"${web_icons_dir}\")
")
add_custom_target(web_page ALL
    COMMAND "${CMAKE_COMMAND}" "-DPAGE_INPUTS=${web_binary_dir}/page-inputs.cmake"
            -P "${web_dir}/page.cmake"
    DEPENDS kormeth web_icons "${web_dir}/page.cmake" "${web_dir}/index.html.in" "${web_dir}/page.js"
            "${PROJECT_SOURCE_DIR}/cmake/KormethZip.cmake"
            "${web_dir}/page.css" "${web_dir}/service-worker.js.in"
            "${web_dir}/manifest.webmanifest.in" "${web_binary_dir}/page-inputs.cmake"
    VERBATIM)
