# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows tests' ways, included by the tests' top level of a Windows
# build: Wine, the unit and window tests under it, and the checks of what a
# Windows build ships.

# Wine runs the Windows tests in a prefix of the build's own, made here once, so ctest works however it is
# started; and with one Wine server that stays for the whole run, the
# wine_server fixture, which every test under Wine requires.
set(KORMETH_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
set(wine_settings WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
set(wine_environment WINEPREFIX=${KORMETH_WINEPREFIX} ${wine_settings})
function(kormeth_make_wine_prefix prefix)
    if(NOT EXISTS "${prefix}/system.reg")
        message(STATUS "Making the Wine prefix ${prefix}")
        execute_process(COMMAND env WINEPREFIX=${prefix} ${wine_settings} wineboot --init
            OUTPUT_QUIET ERROR_QUIET)
        execute_process(COMMAND env WINEPREFIX=${prefix} ${wine_settings} wineserver --wait
            OUTPUT_QUIET ERROR_QUIET)
    endif()
endfunction()
function(kormeth_wine_prefix)
    kormeth_make_wine_prefix("${KORMETH_WINEPREFIX}")
    foreach(step IN ITEMS start stop)
        add_test(NAME wine_server_${step}
            COMMAND env ${wine_environment}
                    bash "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests/wineserver.sh" ${step})
    endforeach()
    set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine_server)
    set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)
endfunction()
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
    kormeth_wine_prefix()
    set(KORMETH_TEST_PROPERTIES FIXTURES_REQUIRED wine_server)
    set(CMAKE_CROSSCOMPILING_EMULATOR env ${wine_environment} ${CMAKE_CROSSCOMPILING_EMULATOR})
    # What CTest says of every test: those under Wine require that fixture.
    add_test(NAME windows_wine_fixture
        COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/tests/check_wine_fixture.py"
                "${CMAKE_BINARY_DIR}" "${KORMETH_WINEPREFIX}")
    set_tests_properties(windows_wine_fixture PROPERTIES LABELS unit)
endif()

# The desktop tests drive a game built for this machine; the Windows game's
# own are below.
set(KORMETH_TEST_DESKTOP OFF)

# The version record as Windows reads it out of the exe's resources.
if(GTest_FOUND)
    add_executable(tst_versionresource "${CMAKE_CURRENT_LIST_DIR}/tests/tst_versionresource.cpp"
        "${KORMETH_VERSION_RESOURCE}")
    target_link_libraries(tst_versionresource PRIVATE GTest::gtest_main version)
    target_compile_definitions(tst_versionresource PRIVATE
        KORMETH_VERSION_TEXT="${KORMETH_VERSION_TEXT}")
    kormeth_unit_test(tst_versionresource)
endif()

# The window's tests, built for Windows, run under Wine, which needs an X
# server to make any window, with the CJK faces from Debian's fonts-noto-cjk:
# Qt's offscreen platform on Windows reads fonts from one folder.
find_program(XVFB_RUN xvfb-run)
find_path(KORMETH_CJK_FONT_DIR NotoSansCJK-Regular.ttc
    PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(XVFB_RUN AND KORMETH_CJK_FONT_DIR)
    # From Qt 6.8 that folder's reader takes .ttf and .otf files, and no
    # longer the .ttc collections fonts-noto-cjk ships: each is linked there
    # under a .ttf name, which the reader opens as the collection it is.
    set(KORMETH_GUI_FONT_DIR "${CMAKE_BINARY_DIR}/platform/windows/fonts")
    file(MAKE_DIRECTORY "${KORMETH_GUI_FONT_DIR}")
    file(GLOB collections "${KORMETH_CJK_FONT_DIR}/*.ttc")
    foreach(collection IN LISTS collections)
        cmake_path(GET collection STEM name)
        file(CREATE_LINK "${collection}" "${KORMETH_GUI_FONT_DIR}/${name}.ttf" SYMBOLIC)
    endforeach()
else()
    set(KORMETH_GUI_TESTS_NEED "xvfb and fonts-noto-cjk, for Wine")
endif()
# Wine takes the Windows locale from LANG alone.
set(KORMETH_DECIMAL_COMMA_ENVIRONMENT "LANG=de_DE.UTF-8" "LC_ALL=de_DE.UTF-8")

# One window test: the executable under Wine, in the build's prefix, on an
# X server of its own; QtTest's report comes back through a file.
function(kormeth_platform_gui_test name executable environment)
    add_test(NAME ${name}
        COMMAND bash "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests/run_under_wine.sh"
                $<TARGET_FILE:${executable}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "${wine_environment};QT_QPA_FONTDIR=${KORMETH_GUI_FONT_DIR};${environment}"
        LABELS gui RESOURCE_LOCK xvfb ${KORMETH_TEST_PROPERTIES})
endfunction()

if(NOT KORMETH_BUILD_WINDOW)
    return()
endif()

# What a Windows build ships, checked as a player and a packager would.
find_program(MSIEXEC_WINE wine)
find_program(OPENBOX openbox)
execute_process(COMMAND /usr/bin/python3 -c "import Xlib"
    RESULT_VARIABLE XLIB_IMPORT_STATUS OUTPUT_QUIET ERROR_QUIET)
if(MSIEXEC_WINE AND XVFB_RUN AND OPENBOX AND XLIB_IMPORT_STATUS EQUAL 0)
    # The build's MSI, installed, played, upgraded and removed again.
    add_test(NAME windows_msi
        COMMAND "${XVFB_RUN}" --auto-servernum "--server-args=-noreset -screen 0 1280x1024x24"
                bash "${CMAKE_CURRENT_LIST_DIR}/tests/check_msi.sh"
                "${KORMETH_WINDOWS_MSI}"
                "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}"
                "${CMAKE_CURRENT_LIST_DIR}/kormeth.wxs"
                "${KORMETH_ICON}")
    set_tests_properties(windows_msi PROPERTIES LABELS packaging TIMEOUT 600
        RESOURCE_LOCK xvfb)
    kormeth_uses_test_facts(windows_msi)
    # Two builds in two folders give the same exe and the same zip.
    add_test(NAME windows_reproducible
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/tests/check_reproducible.sh"
                "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}" "${KORMETH_WINDOWS_QT_PREFIX}")
    set_tests_properties(windows_reproducible PROPERTIES LABELS packaging TIMEOUT 1800)
endif()
find_program(WRESTOOL wrestool)
if(WRESTOOL)
    # What the exe itself holds, each read out of the file.
    set(cet)
    if(KORMETH_HAS_CETCOMPAT)
        set(cet cet)
    endif()
    foreach(check IN ITEMS plugins stripped manifest clock)
        add_test(NAME windows_exe_${check}
            COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/tests/check_exe.sh" ${check}
                    $<TARGET_FILE:kormeth>)
        set_tests_properties(windows_exe_${check} PROPERTIES LABELS packaging)
    endforeach()
    add_test(NAME windows_zip
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/tests/check_zip.sh"
                "${KORMETH_WINDOWS_ZIP}" $<TARGET_FILE:kormeth>)
    set_tests_properties(windows_zip PROPERTIES LABELS packaging)
    # The version record, compiled by the resource compiler the exe's was.
    add_test(NAME windows_resource
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/tests/check_resource.sh" "${CMAKE_RC_COMPILER}"
                "${KORMETH_VERSION_RESOURCE}" "${KORMETH_VERSION_TEXT}")
    set_tests_properties(windows_resource PROPERTIES LABELS packaging)
    add_test(NAME windows_exe_hardening
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/tests/check_exe.sh" hardening
                $<TARGET_FILE:kormeth> "${CMAKE_BINARY_DIR}/compile_commands.json" ${cet})
    set_tests_properties(windows_exe_hardening PROPERTIES LABELS packaging)
endif()

# The window-manager test of the Linux build, run against kormeth.exe under
# Wine. The test is a program of this machine, so a native build of its own,
# inside this folder, makes it. The game runs in a prefix of its own, as on a
# player's machine: the offscreen tests' prefix keeps a Wine desktop bound to
# whichever X server came first.
find_program(XPROP xprop)
if(MSIEXEC_WINE AND XVFB_RUN AND OPENBOX AND XPROP)
    include(ExternalProject)
    set(native_dir "${CMAKE_BINARY_DIR}/native")
    ExternalProject_Add(native_window_test
        SOURCE_DIR "${PROJECT_SOURCE_DIR}"
        BINARY_DIR "${native_dir}"
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DKORMETH_BUILD_BENCHMARKS=OFF
                   -DKORMETH_TEST_PACKAGE=OFF -DKORMETH_CHECK_SOURCES=OFF
        BUILD_COMMAND "${CMAKE_COMMAND}" --build "${native_dir}" --target tst_windowmanager
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    set(game_prefix "${CMAKE_BINARY_DIR}/wine-game")
    kormeth_make_wine_prefix("${game_prefix}")
    add_test(NAME tst_windowmanager_windows
        COMMAND "${XVFB_RUN}" --auto-servernum "--server-args=-noreset -screen 0 1280x1024x24"
                bash "${PROJECT_SOURCE_DIR}/tests/desktop/run_under_openbox.sh"
                "${native_dir}/tests/desktop/tst_windowmanager")
    set_tests_properties(tst_windowmanager_windows PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;LANG=C.UTF-8;LC_ALL=C.UTF-8;KORMETH_EXECUTABLE=${CMAKE_CURRENT_LIST_DIR}/tests/run_game.sh;KORMETH_WINDOWS_EXECUTABLE=$<TARGET_FILE:kormeth>;WINEPREFIX=${game_prefix};${wine_settings}"
        TIMEOUT 180 RESOURCE_LOCK xvfb LABELS desktop)
endif()
