#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the built kormeth.exe holds, read out of the file, one check at a time:
#   check_exe.sh CHECK EXE
#   plugins    Qt's windows platform and its Vista style are linked in: a
#              static Qt carries no plugin it was not asked to link
#   stripped   no symbol table and no debug sections
#   manifest   the manifest in its resources: per-monitor DPI (v2), Windows
#              10 and 11, no elevation
#   clock      imports the precise system time call, the only one that reads
#              finer than the 15.6 ms timer tick
#   hardening  the stack protector's handler, ASLR with high entropy, DEP,
#              and CET where the linker marks it; and every compile line of
#              the build with the stack protector and _FORTIFY_SOURCE:
#              check_exe.sh hardening EXE COMPILE_COMMANDS [cet]
set -euo pipefail
check=$1
exe=$2
objdump=x86_64-w64-mingw32-objdump
[ -f "$exe" ] || { echo "no $exe"; exit 1; }

require_strings() {
    local what=$1 text
    shift
    text=$(strings -a "$exe")
    for expected in "$@"; do
        grep -qF -- "$expected" <<<"$text" || { echo "$exe lacks $what: no '$expected'"; exit 1; }
    done
}

case "$check" in
plugins)
    # A plugin's class name is in its meta-object, its key in its metadata.
    require_strings "Qt's windows platform plugin" QWindowsIntegrationPlugin
    require_strings "Qt's Vista style" windowsvista
    echo "linked in: the windows platform plugin and the windowsvista style"
    ;;
stripped)
    symbols=$(x86_64-w64-mingw32-nm "$exe" 2>&1 || true)
    grep -q 'no symbols' <<<"$symbols" || { echo "$exe has a symbol table"; exit 1; }
    debug=$("$objdump" -h "$exe" | awk '$2 ~ /^\.debug/ { print $2 }')
    [ -z "$debug" ] || { echo "$exe has debug sections: $debug" | tr '\n' ' '; echo; exit 1; }
    echo "stripped: no symbols, no debug sections"
    ;;
manifest)
    manifest=$(wrestool -x --raw -t 24 "$exe")
    [ -n "$manifest" ] || { echo "$exe has no manifest"; exit 1; }
    for expected in \
        '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
        '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
        '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
        '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
        grep -qF -- "$expected" <<<"$manifest" || { echo "the manifest lacks $expected"; exit 1; }
    done
    echo "manifest: PerMonitorV2, Windows 10 and 11, as invoker"
    ;;
clock)
    imports=$("$objdump" -p "$exe" | awk '/DLL Name: KERNEL32.dll/ { k = 1; next } /DLL Name:/ { k = 0 } k')
    grep -qw GetSystemTimePreciseAsFileTime <<<"$imports" ||
        { echo "$exe does not import GetSystemTimePreciseAsFileTime from KERNEL32.dll"; exit 1; }
    echo "imports GetSystemTimePreciseAsFileTime"
    ;;
hardening)
    # Linked statically, the handler's message shows it is in: only code
    # built with the protector calls it.
    require_strings "the stack protector" '*** stack smashing detected ***'
    # Fortified calls leave no trace in a stripped exe: the compile lines
    # of every target tell, where the last flag of a kind wins.
    /usr/bin/python3 "$(dirname "$0")/../../../tests/support/compileflags.py" "$3" \
        -fstack-protector-strong -D_FORTIFY_SOURCE=2 --in timing clock window
    flags=$("$objdump" -p "$exe" | sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p')
    expected=(HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
    [ "${4:-}" != cet ] || expected+=(CET_COMPAT)
    for flag in "${expected[@]}"; do
        grep -qw "$flag" <<<"$flags" || { echo "$exe is not marked $flag"; exit 1; }
    done
    echo "hardened: stack protector, _FORTIFY_SOURCE=2 on every compile line, ${expected[*]}"
    ;;
*)
    echo "no such check: $check" >&2
    exit 2
    ;;
esac
