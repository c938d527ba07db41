# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's own words in the given languages, carried in a target's resources
# under ":/translations", for a build that has no installed translations to
# read (Windows, the web page); the files are put in OUT_FILES:
#   kormeth_carry_qt_translations(TARGET OUT_FILES LANGUAGE...)
# English comes too, for a desktop that lists English before Chinese.
function(kormeth_carry_qt_translations target out_files)
    find_path(KORMETH_QT_TRANSLATIONS qtbase_zh_CN.qm
        PATHS "${QT_HOST_PATH}/share/qt6/translations" /usr/share/qt6/translations
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(files)
    foreach(language IN LISTS ARGN ITEMS en)
        list(APPEND files "${KORMETH_QT_TRANSLATIONS}/qtbase_${language}.qm")
    endforeach()
    qt_add_resources(${target} qt_translations
        PREFIX /translations
        BASE "${KORMETH_QT_TRANSLATIONS}"
        FILES ${files})
    set(${out_files} "${files}" PARENT_SCOPE)
endfunction()
