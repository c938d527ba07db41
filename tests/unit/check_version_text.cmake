# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

include("${MODULE}")

# major:minor:the text the game shows
set(cases 1:0:1.00 1:5:1.05 1:10:1.10 1:99:1.99 2:1:2.01)
set(failed FALSE)
foreach(case IN LISTS cases)
    string(REPLACE ":" ";" fields "${case}")
    list(GET fields 0 major)
    list(GET fields 1 minor)
    list(GET fields 2 expected)
    kormeth_version_text(${major} ${minor} text)
    if(NOT text STREQUAL expected)
        message(SEND_ERROR "${major}.${minor} reads \"${text}\", not \"${expected}\"")
        set(failed TRUE)
    endif()
endforeach()
if(NOT failed)
    message("every version reads as it should")
endif()
