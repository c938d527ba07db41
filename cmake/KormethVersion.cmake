# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A number below 100 in two digits: 5 is "05".
function(kormeth_two_digits number out)
    if(number LESS 10)
        set(number "0${number}")
    endif()
    set(${out} "${number}" PARENT_SCOPE)
endfunction()

# The version as the game writes it: the major number, a full stop and the
# minor number in two digits, so 1.0 reads "1.00", 1.5 "1.05" and 1.10 "1.10".
function(kormeth_version_text major minor out)
    if(minor GREATER 99)
        message(FATAL_ERROR "a minor version of ${minor} does not fit in two digits")
    endif()
    kormeth_two_digits(${minor} minor)
    set(${out} "${major}.${minor}" PARENT_SCOPE)
endfunction()

# The newest release in a Debian changelog: its version ("1.00") and its day
# ("2026-12-22"), read from the first entry's heading and sign-off lines.
function(kormeth_changelog_release changelog version_out date_out)
    file(STRINGS "${changelog}" lines)
    set(version "")
    set(date "")
    foreach(line IN LISTS lines)
        if(version STREQUAL "" AND line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
            set(version "${CMAKE_MATCH_1}")
        elseif(NOT version STREQUAL ""
               AND line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
            set(day "${CMAKE_MATCH_1}")
            set(year "${CMAKE_MATCH_3}")
            set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
            list(FIND months "${CMAKE_MATCH_2}" month)
            if(month EQUAL -1)
                break()
            endif()
            math(EXPR month "${month} + 1")
            kormeth_two_digits(${month} month)
            kormeth_two_digits(${day} day)
            set(date "${year}-${month}-${day}")
            break()
        endif()
    endforeach()
    if(version STREQUAL "" OR date STREQUAL "")
        message(FATAL_ERROR "${changelog} has no release with a version and a date")
    endif()
    set(${version_out} "${version}" PARENT_SCOPE)
    set(${date_out} "${date}" PARENT_SCOPE)
endfunction()
