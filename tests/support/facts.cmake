# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests' statement of the form and of the game as JSON, for the scripts
# that drive the real program, written by the build from the C++ tables; a
# cross build writes it through its emulator.
function(kormeth_test_facts)
    if(TARGET kormeth_test_facts)
        return()
    endif()
    set(facts "${CMAKE_BINARY_DIR}/tests/support/kormeth-facts.json")
    add_executable(kormeth_print_facts "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/printfacts.cpp")
    add_custom_command(OUTPUT "${facts}"
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:kormeth_print_facts> "${facts}"
        DEPENDS kormeth_print_facts
        VERBATIM)
    add_custom_target(kormeth_test_facts ALL DEPENDS "${facts}")
    set_property(GLOBAL PROPERTY KORMETH_TEST_FACTS "${facts}")
endfunction()

# The scripts of these tests read that file.
function(kormeth_uses_test_facts)
    kormeth_test_facts()
    get_property(facts GLOBAL PROPERTY KORMETH_TEST_FACTS)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "KORMETH_TEST_FACTS=set:${facts}")
endfunction()
