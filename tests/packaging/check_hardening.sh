#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the built executable for the hardening Debian packages carry, by
# devscripts' hardening-check, and that every source was compiled with the
# fortify level the build asked for, defined once, or with none where it
# asked for none (an empty level).
set -euo pipefail
trap 'echo "FAILED: line $LINENO of $0: $BASH_COMMAND" >&2' ERR
executable=$1
compile_commands=$2
fortify_level=$3
build_dir=$4
failed=0
# Fortified calls only appear where the code makes a call that can be
# checked, and stack clash protection leaves no mark in the program that
# hardening-check can read, so both are checked where every source is
# compiled, and the stack protector there too, for each target alike.
if /usr/bin/python3 "$(dirname "$0")/../support/compileflags.py" "$compile_commands" \
    -D_FORTIFY_SOURCE="$fortify_level" -fstack-protector-strong -fstack-clash-protection \
    --in timing clock window; then
    echo "ok: every source compiled hardened"
else
    echo "MISSING: every source compiled hardened"
    failed=1
fi

# Debian's own verdict: "unknown" and "only unprotected functions found" are
# what it says when nothing in the program needs the protection.
verdict=$(hardening-check "$executable" | sed 1d || true)
echo "$verdict"
while IFS= read -r line; do
    case "$line" in
    *"Fortify Source functions: no, only unprotected functions found"* | \
        *"Stack clash protection: unknown"*) ;;
    *"Fortify Source functions: no"*)
        if [ -n "$fortify_level" ]; then
            echo "MISSING: $line"
            failed=1
        else
            echo "ok: no fortified functions, as the build asked for none"
        fi
        ;;
    *"Control flow integrity: no"*)
        # The linker keeps the CET marker only when every object has it.
        # Where the C library's own start files lack it, as on Debian 12,
        # no program can have it; ours must then carry it in each object.
        start_files=$(gcc -print-file-name=Scrt1.o)
        if readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then
            echo "MISSING: control flow integrity"
            failed=1
        else
            unmarked=$(find "$build_dir/timing" "$build_dir/window" -name '*.o' \
                -exec sh -c 'readelf -n "$1" | grep -q "x86 feature: IBT, SHSTK" || echo "$1"' _ {} \;)
            if [ -n "$unmarked" ]; then
                echo "MISSING: control flow integrity in $unmarked"
                failed=1
            else
                echo "ok: control flow integrity in every object of ours; $start_files has none"
            fi
        fi
        ;;
    *"Branch Protection: no"*)
        # BTI and PAC (-mbranch-protection) exist only on AArch64; on
        # x86 the same protection is the CET marker checked above.
        if readelf -h "$executable" | grep -q 'Machine:.*AArch64'; then
            echo "MISSING: branch protection"
            failed=1
        else
            echo "ok: branch protection is AArch64's, and this is $(readelf -h "$executable" |
                sed -n 's/^ *Machine: *//p')"
        fi
        ;;
    *": no"* | *": unknown"*)
        echo "MISSING: $line"
        failed=1
        ;;
    esac
done <<<"$verdict"
exit $failed
