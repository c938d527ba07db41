# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening Debian builds its packages with, for builds whose caller asks
# for none. Flags the caller gives (CXXFLAGS, CPPFLAGS, LDFLAGS, as a package
# build does) win: a kind of hardening the caller set is never added again, so
# nothing the caller defined is redefined.

# CMake reads CXXFLAGS and LDFLAGS by itself but has no CPPFLAGS; they are
# taken once, at the first configure, like the others.
set(KORMETH_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING "Preprocessor flags of the caller")
separate_arguments(_kormeth_cppflags UNIX_COMMAND "${KORMETH_CPPFLAGS}")
foreach(flag IN LISTS _kormeth_cppflags)
    string(FIND " ${CMAKE_CXX_FLAGS} " " ${flag} " found)
    if(found EQUAL -1)
        add_compile_options("${flag}")
    endif()
endforeach()

set(_kormeth_compile_flags "${CMAKE_CXX_FLAGS} ${KORMETH_CPPFLAGS}")
set(_kormeth_link_flags "${CMAKE_EXE_LINKER_FLAGS}")

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

set(KORMETH_FORTIFY_LEVEL "")
if(_kormeth_compile_flags MATCHES "-D_FORTIFY_SOURCE=([0-9]+)")
    set(KORMETH_FORTIFY_LEVEL "${CMAKE_MATCH_1}")
elseif(NOT _kormeth_compile_flags MATCHES "_FORTIFY_SOURCE" AND
       NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    # Fortify needs the optimiser: a Debug build asks for none, and would
    # only be warned.
    set(KORMETH_FORTIFY_LEVEL 2)
    add_compile_options(-D_FORTIFY_SOURCE=2)
endif()

if(NOT _kormeth_compile_flags MATCHES "-f(no-)?stack-protector")
    add_compile_options(-fstack-protector-strong)
endif()
if(NOT _kormeth_link_flags MATCHES "relro")
    add_link_options(LINKER:-z,relro)
endif()
if(NOT _kormeth_link_flags MATCHES "-z,now|-z now|bindnow")
    add_link_options(LINKER:-z,now)
endif()

# What Debian 13 turns on by default, where the compiler knows it.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(FIND " ${_kormeth_compile_flags} " " ${flag}" found)
    string(MAKE_C_IDENTIFIER "KORMETH_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(found EQUAL -1 AND ${supported})
        add_compile_options(${flag})
    endif()
endforeach()
