# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The prefix of the Qt a platform's build-qt.sh builds once into the cache,
# in OUT: the first configure builds it, which takes minutes, and a later
# one finds it there.
function(kormeth_cached_qt build_script out)
    execute_process(COMMAND bash "${build_script}"
        OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${build_script} built no Qt: its words are above")
    endif()
    set(${out} "${prefix}" PARENT_SCOPE)
endfunction()
