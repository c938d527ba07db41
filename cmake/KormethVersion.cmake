# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The version as the game writes it: the major number, a full stop and the
# minor number in two digits, so 1.0 reads "1.00", 1.5 "1.05" and 1.10 "1.10".
function(kormeth_version_text major minor out)
    if(minor GREATER 99)
        message(FATAL_ERROR "a minor version of ${minor} does not fit in two digits")
    endif()
    if(minor LESS 10)
        set(minor "0${minor}")
    endif()
    set(${out} "${major}.${minor}" PARENT_SCOPE)
endfunction()
