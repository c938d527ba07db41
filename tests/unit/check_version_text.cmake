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
# The newest release of a changelog, with the day written as Debian writes
# it: the version and the day, whatever the entries before and after say.
set(changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog-case")
set(releases
    "kormeth (1.00) unstable|Tue, 22 Dec 2026 12:00:00 +0000|1.00|2026-12-22"
    "kormeth (2.05) trixie|Fri, 5 Mar 2027 09:30:00 +0100|2.05|2027-03-05"
    "kormeth (1.10) unstable|Mon, 31 Jan 2028 23:59:59 -0500|1.10|2028-01-31")
foreach(release IN LISTS releases)
    string(REPLACE "|" ";" fields "${release}")
    list(GET fields 0 heading)
    list(GET fields 1 day)
    list(GET fields 2 expected_version)
    list(GET fields 3 expected_date)
    file(WRITE "${changelog}" "${heading}; urgency=medium\n\n  * A release.\n\n"
        " -- Kormeth developers <kormeth@example.invalid>  ${day}\n\n"
        "kormeth (0.99) unstable; urgency=medium\n\n  * An older one.\n\n"
        " -- Kormeth developers <kormeth@example.invalid>  Sun, 1 Jan 2026 00:00:00 +0000\n")
    kormeth_changelog_release("${changelog}" version date)
    if(NOT version STREQUAL expected_version OR NOT date STREQUAL expected_date)
        message(SEND_ERROR "\"${heading}\" of ${day} reads ${version} of ${date}, "
                           "not ${expected_version} of ${expected_date}")
        set(failed TRUE)
    endif()
endforeach()
file(REMOVE "${changelog}")

if(NOT failed)
    message("every version and changelog reads as it should")
endif()
