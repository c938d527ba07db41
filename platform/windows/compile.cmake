# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build's hardening: what MinGW-w64 offers of the Linux build's,
# in the code built here (Qt comes as it was built). The stack protector and
# _FORTIFY_SOURCE link their handlers statically from GCC's libssp; ASLR
# with high entropy and DEP are the linker's defaults, asked for all the
# same; CET compatibility where the linker knows the flag.
add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-fstack-protector-strong
                 LINKER:--dynamicbase,--nxcompat,--high-entropy-va)
include(CheckLinkerFlag)
check_linker_flag(CXX LINKER:--cetcompat KORMETH_HAS_CETCOMPAT)
if(KORMETH_HAS_CETCOMPAT)
    add_link_options(LINKER:--cetcompat)
endif()

# Programs that run under Wine with no MinGW runtime DLLs beside them.
add_link_options(-static)
