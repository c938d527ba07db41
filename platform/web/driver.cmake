# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web preset: the page built with Debian 13's emscripten and the web Qt
# (which platform/web/build-qt.sh builds once into the cache), in this
# folder's wasm/, through run.sh, which enters a Debian 13 tree where this
# Debian is older; then tested from here, in Debian's headless Chromium.
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
include("${web_dir}/../cached-qt.cmake")
kormeth_cached_qt("${web_dir}/build-qt.sh" web_qt)
message(STATUS "The web Qt: ${web_qt}")

set(wasm_dir "${CMAKE_BINARY_DIR}/wasm")
set(KORMETH_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/kormeth-${KORMETH_VERSION_TEXT}-web")
set(run "${web_dir}/run.sh")
set(web_build_options -G Ninja
    "-DCMAKE_TOOLCHAIN_FILE=${web_qt}/lib/cmake/Qt6/qt.toolchain.cmake"
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DKORMETH_TEST_PACKAGE=OFF -DKORMETH_TEST_DESKTOP=OFF
    -DKORMETH_GTEST_SOURCE_DIR=/usr/src/googletest)
# The resource compiler keeps each file's time, which for the face made at
# build time is the build's: it is told the release's day instead, so that
# two builds agree.
execute_process(COMMAND date -u -d "${KORMETH_RELEASE_DATE}" +%s
    OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(ExternalProject)
ExternalProject_Add(web_game
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${wasm_dir}"
    # Afresh whenever this command changes, as with another web Qt.
    CONFIGURE_COMMAND bash "${run}" cmake --fresh -S <SOURCE_DIR> -B <BINARY_DIR>
        ${web_build_options} "-DKORMETH_WEB_PAGE_DIR=${KORMETH_WEB_PAGE_DIR}"
    BUILD_COMMAND bash "${run}" env SOURCE_DATE_EPOCH=${release_epoch} cmake --build <BINARY_DIR>
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)

if(NOT BUILD_TESTING)
    return()
endif()
# The timing core's and the clock's unit tests, built for the browser and
# run under node, emscripten's test emulator.
add_test(NAME web_unit
    COMMAND bash "${run}" ctest --test-dir "${wasm_dir}" --output-on-failure --no-tests=error)
set_tests_properties(web_unit PROPERTIES LABELS unit)

# The folder and its zip, as a web server and a packager see them.
add_test(NAME web_folder
    COMMAND bash "${web_dir}/tests/check_folder.sh" "${KORMETH_WEB_PAGE_DIR}"
            "${KORMETH_VERSION_TEXT}")
set_tests_properties(web_folder PROPERTIES LABELS packaging)

# The page in Debian's headless Chromium, with Debian's chromedriver and
# python3-selenium, each check in a browser of its own.
find_program(CHROMIUM chromium)
find_program(CHROMEDRIVER chromedriver)
execute_process(COMMAND /usr/bin/python3 -c "import selenium"
    RESULT_VARIABLE SELENIUM_IMPORT_STATUS OUTPUT_QUIET ERROR_QUIET)
if(CHROMIUM AND CHROMEDRIVER AND SELENIUM_IMPORT_STATUS EQUAL 0)
    foreach(check IN ITEMS layout layout-2x small round keyboard touch words-zh words-en offline
                           frame hidden plain)
        add_test(NAME web_page_${check}
            COMMAND /usr/bin/python3 "${web_dir}/tests/check_page.py" ${check}
                    "${KORMETH_WEB_PAGE_DIR}"
                    "${wasm_dir}/platform/web/fonts/NotoSansCJKsc-Kormeth.txt")
        set_tests_properties(web_page_${check} PROPERTIES LABELS desktop TIMEOUT 120)
    endforeach()
else()
    kormeth_skipped("the page's tests in a browser"
        "Debian's chromium, chromium-driver and python3-selenium")
endif()

# A second build in a folder of its own gives the same folder and zip.
add_test(NAME web_reproducible
    COMMAND bash "${web_dir}/tests/check_reproducible.sh" "${PROJECT_SOURCE_DIR}"
            "${CMAKE_BINARY_DIR}/second" "${KORMETH_WEB_PAGE_DIR}" ${release_epoch}
            ${web_build_options})
set_tests_properties(web_reproducible PROPERTIES LABELS packaging TIMEOUT 1200)
