# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page again as its next release would be, a day later, its script one
# byte longer, from the same build:
#   cmake -DPAGE_INPUTS=.../page-inputs.cmake -DNEXT_DIR=... -P next-release.cmake
cmake_minimum_required(VERSION 3.25)
include("${PAGE_INPUTS}")
# Read once, here: the page's script reads them otherwise, over what is set
# below.
unset(PAGE_INPUTS CACHE)
unset(PAGE_INPUTS)
file(MAKE_DIRECTORY "${NEXT_DIR}")
file(READ "${CMAKE_CURRENT_LIST_DIR}/../page.js" script)
file(WRITE "${NEXT_DIR}/page.js" "${script}\n")
set(PAGE_SCRIPT "${NEXT_DIR}/page.js")
execute_process(COMMAND date -u -d "${RELEASE_DATE} + 1 day" +%F
    OUTPUT_VARIABLE RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(PAGE_DIR "${NEXT_DIR}/kormeth-${VERSION_TEXT}-web")
include("${CMAKE_CURRENT_LIST_DIR}/../page.cmake")
