# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# kormeth_icon_pngs(VARIABLE FOLDER SIZE...)
# The game's icon drawn from its SVG at build time, a PNG for each size in
# FOLDER, for what cannot read the SVG; VARIABLE gets their paths.
function(kormeth_icon_pngs variable folder)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    set(svg "${PROJECT_SOURCE_DIR}/window/data/io.github.kormeth.Kormeth.svg")
    set(pngs)
    foreach(size IN LISTS ARGN)
        set(png "${folder}/${size}.png")
        add_custom_command(OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
            COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${svg}"
            # The resources keep each file's time: the drawing takes the
            # SVG's, so two builds of one tree agree.
            COMMAND touch -r "${svg}" "${png}"
            DEPENDS "${svg}" VERBATIM)
        list(APPEND pngs "${png}")
    endforeach()
    set(${variable} "${pngs}" PARENT_SCOPE)
endfunction()
