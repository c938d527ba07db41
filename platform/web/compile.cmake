# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How everything is built for the browser. No ELF hardening: a browser runs
# no ELF program, and emscripten's linker refuses those flags. The link is
# optimised for size, as the compile is: without it emcc keeps the whole of
# what it was given, unshrunk, and the page is three times the weight.
add_compile_options(-Oz)
add_link_options(-Oz)
# The page's policy lets no string run as code: the runtime makes its
# functions without eval.
add_link_options(-sDYNAMIC_EXECUTION=0)
