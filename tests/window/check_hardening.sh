#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the built executable for the hardening Debian packages carry.
set -euo pipefail
executable=$1
compile_commands=$2
failed=0
check() {
    # grep -q may close the pipe early; only its own answer counts.
    if (set +o pipefail; eval "$2"); then
        echo "ok: $1"
    else
        echo "MISSING: $1"
        failed=1
    fi
}
check "position-independent executable" "readelf -h '$executable' | grep -q 'Type:.*DYN'"
check "full RELRO: a GNU_RELRO segment" "readelf -lW '$executable' | grep -q GNU_RELRO"
check "full RELRO: immediate binding" "readelf -dW '$executable' | grep -Eq 'BIND_NOW|FLAGS.*NOW'"
check "stack protector" "readelf -sW --dyn-syms '$executable' | grep -q __stack_chk_fail"
# Fortified calls only appear where the code makes a call that can be checked,
# so the flag is checked where every source is compiled.
check "_FORTIFY_SOURCE=2 on every source" \
    "! grep '\"command\"' '$compile_commands' | grep -v -- '-D_FORTIFY_SOURCE=2' | grep -q ."
exit $failed
