# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web preset: the page built with Debian 13's emscripten and the web Qt
# (built once into the cache), in this folder's wasm/, through tools.sh,
# which enters a Debian 13 tree where this Debian is older; then tested
# from here, in Debian's browsers.
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
include("${web_dir}/../cached-qt.cmake")
set(run "${web_dir}/tools.sh")
# Debian 13's Qt, built in the web's tools. The browser's Qt is
# single-threaded, and keeps OpenGL, without which its platform plugin has
# no backing store. Every byte is downloaded before the first frame: the
# widgets, rich text, image formats, style sheets and MIME database the
# game never uses go too (XPM stays: drag and drop needs it), and HarfBuzz:
# the page writes only Chinese and ASCII, which Qt's own shaping lays out
# alike. Each module is compiled as a few large files: a minute sooner on
# two cores.
file(GLOB qt_patches CONFIGURE_DEPENDS "${web_dir}/qt-patches/*.patch")
kormeth_cached_qt(web_qt PLATFORM web RUN bash "${run}" PATCHES ${qt_patches}
    INPUTS "${web_dir}/tools.sh"
    OPTIONS -platform wasm-emscripten -unity-build -no-feature-thread -no-feature-harfbuzz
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
    -no-feature-standarditemmodel -no-feature-permissions -no-feature-textedit
    -no-feature-texthtmlparser -no-feature-cssparser)
message(STATUS "The web Qt: ${web_qt}")

set(wasm_dir "${CMAKE_BINARY_DIR}/wasm")
set(KORMETH_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/kormeth-${KORMETH_VERSION_TEXT}-web")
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

# The page's suite (pytest), the same tests in each engine this machine has:
# Debian's headless Chromium (with its chromedriver and python3-selenium),
# Firefox ESR (over the WebDriver BiDi it speaks itself, through
# python3-websocket) and WebKitGTK (through WebKitWebDriver, on an X server
# of its own). Each test pytest collects is a test here, in a browser of its
# own, named web_ENGINE_TEST.
set(page_suite "${web_dir}/tests/test_page.py")
include("${PROJECT_SOURCE_DIR}/tests/support/facts.cmake")
# The page's next release, its script one byte longer, for the update test.
set(next_page_dir "${CMAKE_BINARY_DIR}/next-release/kormeth-${KORMETH_VERSION_TEXT}-web")
add_test(NAME web_next_release
    COMMAND bash "${run}" cmake "-DPAGE_INPUTS=${wasm_dir}/platform/web/page-inputs.cmake"
            "-DNEXT_DIR=${CMAKE_BINARY_DIR}/next-release" -P "${web_dir}/tests/next-release.cmake")
set_tests_properties(web_next_release PROPERTIES LABELS packaging FIXTURES_SETUP next_release)
set(pytest /usr/bin/python3 -B -m pytest -p no:cacheprovider --rootdir "${web_dir}/tests")
execute_process(COMMAND ${pytest} --collect-only -q "${page_suite}"
    RESULT_VARIABLE collected OUTPUT_VARIABLE page_tests ERROR_QUIET)
string(REGEX MATCHALL "test_page\\.py::[^\n]+" page_tests "${page_tests}")
execute_process(COMMAND ${pytest} --collect-only -q -m timed "${page_suite}"
    OUTPUT_VARIABLE timed_tests ERROR_QUIET)
string(REGEX MATCHALL "test_page\\.py::[^\n]+" timed_tests "${timed_tests}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${page_suite}" "${web_dir}/tests/conftest.py" "${web_dir}/tests/pagedriver.py")
function(kormeth_page_tests engine)
    foreach(page_test IN LISTS page_tests)
        # test_page.py::test_words[zh] is web_ENGINE_words-zh
        string(REGEX REPLACE "^test_page\\.py::test_" "" name "${page_test}")
        string(REPLACE "[" "-" name "${name}")
        string(REPLACE "]" "" name "${name}")
        string(REPLACE "_" "-" name "${name}")
        # A test still going after 100 s prints every thread's stack, so
        # that a hang shows where it is before CTest ends it.
        add_test(NAME web_${engine}_${name}
            COMMAND ${ARGN} ${pytest} -q -rs -o faulthandler_timeout=100
                    "${web_dir}/tests/${page_test}" --engine=${engine}
                    "--page-dir=${KORMETH_WEB_PAGE_DIR}" "--next-page-dir=${next_page_dir}"
                    "--face-characters=${wasm_dir}/platform/web/fonts/NotoSansCJKsc-Kormeth.txt"
                    "--symbols=${wasm_dir}/window/kormeth.js.symbols")
        # What an engine cannot do, it skips by saying why; CTest shows it skipped.
        # A browser drawing the page keeps more than one core busy at times,
        # and a page that draws too few frames would see a light late: a
        # test that judges the lights by the clock has three cores to
        # itself. The others take some two thirds of one.
        set(processors 1)
        if(page_test IN_LIST timed_tests)
            set(processors 3)
        endif()
        set_tests_properties(web_${engine}_${name} PROPERTIES LABELS desktop TIMEOUT 120
            SKIP_REGULAR_EXPRESSION "SKIPPED \\[" PROCESSORS ${processors})
        kormeth_uses_test_facts(web_${engine}_${name})
        if(name STREQUAL "update")
            set_tests_properties(web_${engine}_${name} PROPERTIES FIXTURES_REQUIRED next_release)
        endif()
    endforeach()
endfunction()
function(kormeth_python_has module result)
    execute_process(COMMAND /usr/bin/python3 -c "import ${module}"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        set(${result} ON PARENT_SCOPE)
    else()
        set(${result} OFF PARENT_SCOPE)
    endif()
endfunction()
kormeth_python_has(selenium HAS_SELENIUM)
kormeth_python_has(websocket HAS_WEBSOCKET)
find_program(CHROMIUM chromium)
find_program(CHROMEDRIVER chromedriver)
find_program(FIREFOX firefox-esr)
if(NOT collected EQUAL 0)
    kormeth_skipped("the page's tests in a browser" "Debian's python3-pytest")
else()
    if(CHROMIUM AND CHROMEDRIVER AND HAS_SELENIUM)
        kormeth_page_tests(chromium)
    else()
        kormeth_skipped("the page's tests in Chromium"
            "Debian's chromium, chromium-driver and python3-selenium")
    endif()
    if(FIREFOX AND HAS_WEBSOCKET)
        kormeth_page_tests(firefox)
    else()
        kormeth_skipped("the page's tests in Firefox" "Debian's firefox-esr and python3-websocket")
    endif()
    find_program(WEBKIT_DRIVER WebKitWebDriver)
    find_program(XVFB Xvfb)
    if(WEBKIT_DRIVER AND XVFB AND HAS_SELENIUM)
        kormeth_page_tests(webkit)
    else()
        kormeth_skipped("the page's tests in WebKitGTK"
            "Debian's webkit2gtk-driver, xvfb and python3-selenium")
    endif()
endif()

# A second build in a folder of its own gives the same folder and zip.
add_test(NAME web_reproducible
    COMMAND bash "${web_dir}/tests/check_reproducible.sh" "${PROJECT_SOURCE_DIR}"
            "${CMAKE_BINARY_DIR}/second" "${KORMETH_WEB_PAGE_DIR}" ${release_epoch}
            ${web_build_options})
set_tests_properties(web_reproducible PROPERTIES LABELS packaging TIMEOUT 1200)
