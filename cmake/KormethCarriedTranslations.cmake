# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's own words, carried in a target's resources under ":/translations",
# for a build that has no installed translations to read (Windows, the web
# page).
#   kormeth_qt_translations(OUT_FILES LANGUAGE...)
# puts Qt's .qm files for the languages in OUT_FILES, and English's, for a
# desktop that lists English before Chinese;
#   kormeth_carry_translations(TARGET FILE...)
# carries them, or files made from them with the same names.
function(kormeth_qt_translations out_files)
    find_path(KORMETH_QT_TRANSLATIONS qtbase_zh_CN.qm
        PATHS "${QT_HOST_PATH}/share/qt6/translations" /usr/share/qt6/translations
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(files)
    foreach(language IN LISTS ARGN ITEMS en)
        list(APPEND files "${KORMETH_QT_TRANSLATIONS}/qtbase_${language}.qm")
    endforeach()
    set(${out_files} "${files}" PARENT_SCOPE)
endfunction()

function(kormeth_carry_translations target)
    list(GET ARGN 0 first)
    cmake_path(GET first PARENT_PATH base)
    qt_add_resources(${target} qt_translations
        PREFIX /translations
        BASE "${base}"
        FILES ${ARGN})
endfunction()
