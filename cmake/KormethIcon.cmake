# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's icon drawn from its SVG at build time, for what cannot read the
# SVG. The resources keep each file's time: a drawing takes the SVG's, so
# two builds of one tree agree.

# kormeth_icon_png(PNG SIZE [OPAQUE] [PADDED])
# OPAQUE: on white, where a launcher would fill what is clear with black.
# PADDED: on white, drawn in the middle three quarters, which every mask of
# a maskable icon shows.
function(kormeth_icon_png png size)
    cmake_parse_arguments(PARSE_ARGV 2 icon "OPAQUE;PADDED" "" "")
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    set(svg "${PROJECT_SOURCE_DIR}/window/data/io.github.kormeth.Kormeth.svg")
    set(drawing -w ${size} -h ${size})
    if(icon_PADDED)
        math(EXPR inner "${size} * 3 / 4")
        math(EXPR margin "(${size} - ${inner}) / 2")
        set(drawing -w ${inner} -h ${inner} --page-width ${size} --page-height ${size}
            --left ${margin} --top ${margin})
    endif()
    if(icon_OPAQUE OR icon_PADDED)
        list(APPEND drawing -b "#ffffff")
    endif()
    cmake_path(GET png PARENT_PATH folder)
    add_custom_command(OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
        COMMAND "${RSVG_CONVERT}" ${drawing} -o "${png}" "${svg}"
        COMMAND touch -r "${svg}" "${png}"
        DEPENDS "${svg}" VERBATIM)
endfunction()

# kormeth_icon_pngs(VARIABLE FOLDER SIZE...)
# A PNG for each size in FOLDER, named after it; VARIABLE gets their paths.
function(kormeth_icon_pngs variable folder)
    set(pngs)
    foreach(size IN LISTS ARGN)
        kormeth_icon_png("${folder}/${size}.png" ${size})
        list(APPEND pngs "${folder}/${size}.png")
    endforeach()
    set(${variable} "${pngs}" PARENT_SCOPE)
endfunction()
