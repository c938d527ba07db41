# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Kormeth for Windows: what the game needs beyond the window code, and what
# a player downloads. Included by the top level for a Windows build, once the
# game's targets exist.
set(windows_dir "${CMAKE_CURRENT_LIST_DIR}")
set(windows_binary_dir "${CMAKE_BINARY_DIR}/platform/windows")

# Nothing is installed beside the exe, so it carries Qt's own words, from
# the host's qt6-translations-l10n.
include(KormethCarriedTranslations)
kormeth_qt_translations(translations zh_CN zh_TW)
kormeth_carry_translations(kormeth_window ${translations})

# The icon in the sizes Windows shows, drawn from the SVG.
include(KormethIcon)
find_program(ICOTOOL icotool REQUIRED)
set(KORMETH_ICON "${windows_binary_dir}/kormeth.ico")
kormeth_icon_pngs(icon_pngs "${windows_binary_dir}/icon" 16 20 24 32 40 48 64 96 128 256)
# 256 px is stored as PNG, as Windows expects; the rest as bitmaps.
list(POP_BACK icon_pngs large_png)
add_custom_command(OUTPUT "${KORMETH_ICON}"
    COMMAND "${ICOTOOL}" -c -o "${KORMETH_ICON}" ${icon_pngs} "--raw=${large_png}"
    DEPENDS ${icon_pngs} "${large_png}" VERBATIM)

# The version record, the icon and the manifest, in the exe's resources.
set(KORMETH_MANIFEST "${windows_binary_dir}/kormeth.manifest")
configure_file("${windows_dir}/kormeth.manifest" "${KORMETH_MANIFEST}" @ONLY)
set(resources "${windows_binary_dir}/kormeth-windows.rc")
configure_file("${windows_dir}/kormeth-windows.rc.in" "${resources}" @ONLY)
# Made here, compiled in the game's folder: a target of its own carries the
# icon over.
add_custom_target(windows_icon DEPENDS "${KORMETH_ICON}")
add_dependencies(kormeth windows_icon)
target_sources(kormeth PRIVATE "${resources}")
set_source_files_properties("${resources}" TARGET_DIRECTORY kormeth PROPERTIES
    OBJECT_DEPENDS "${KORMETH_ICON};${KORMETH_MANIFEST};${KORMETH_VERSION_RESOURCE}")
cmake_path(GET KORMETH_VERSION_RESOURCE PARENT_PATH version_resource_dir)
target_include_directories(kormeth PRIVATE "${version_resource_dir}")
set_target_properties(kormeth PROPERTIES WIN32_EXECUTABLE ON)
# The same bytes from the same source: no link time stamp, no symbols.
target_link_options(kormeth PRIVATE -Wl,--no-insert-timestamp -s)

# What a player downloads, made with every build: the zip and the MSI, with
# the source they were built from beside them.
cmake_path(GET Qt6_DIR PARENT_PATH qt_cmake_dir)
cmake_path(GET qt_cmake_dir PARENT_PATH qt_lib_dir)
cmake_path(GET qt_lib_dir PARENT_PATH KORMETH_WINDOWS_QT_PREFIX)
set(KORMETH_WINDOWS_PACKAGES_DIR "${CMAKE_BINARY_DIR}/packages")
set(KORMETH_WINDOWS_ZIP "${KORMETH_WINDOWS_PACKAGES_DIR}/kormeth-${KORMETH_VERSION_TEXT}-windows-x64.zip")
set(KORMETH_WINDOWS_MSI "${KORMETH_WINDOWS_PACKAGES_DIR}/kormeth-${KORMETH_VERSION_TEXT}-x64.msi")
# Windows Installer versions are numbers: 1.00 is 1.0.0.
file(GENERATE OUTPUT "${windows_binary_dir}/package-inputs.cmake" CONTENT
"set(EXE \"$<TARGET_FILE:kormeth>\")
set(ICON \"${KORMETH_ICON}\")
set(QT_PREFIX \"${KORMETH_WINDOWS_QT_PREFIX}\")
set(PACKAGES_DIR \"${KORMETH_WINDOWS_PACKAGES_DIR}\")
set(WORK_DIR \"${windows_binary_dir}/package\")
set(SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(VERSION_TEXT \"${KORMETH_VERSION_TEXT}\")
set(MSI_VERSION \"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}\")
set(RELEASE_DATE \"${KORMETH_RELEASE_DATE}\")
")
add_custom_command(OUTPUT "${KORMETH_WINDOWS_ZIP}" "${KORMETH_WINDOWS_MSI}"
    COMMAND "${CMAKE_COMMAND}" "-DPACKAGE_INPUTS=${windows_binary_dir}/package-inputs.cmake"
            -P "${windows_dir}/package.cmake"
    DEPENDS kormeth "${KORMETH_ICON}" "${windows_dir}/package.cmake" "${windows_dir}/kormeth.wxs"
            "${windows_dir}/README.txt" "${PROJECT_SOURCE_DIR}/cmake/KormethZip.cmake"
            "${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt"
            "${windows_binary_dir}/package-inputs.cmake"
    VERBATIM)
add_custom_target(windows_packages ALL DEPENDS "${KORMETH_WINDOWS_ZIP}" "${KORMETH_WINDOWS_MSI}")
