#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the MSI under Wine, in a Wine prefix of its own, as a player
# would; checks the files, the Start-menu shortcut and the entry among the
# installed programs; starts the installed game; uninstalls it and checks
# that nothing is left. Runs on an X server of its own, which Wine's windows
# need from the installer on:
#   xvfb-run check_windows_msi.sh PACKAGE.msi PRODUCT_VERSION
set -euo pipefail
msi=$1
version=$2
[ -e "$msi" ] || { echo "no $msi: ./setup.sh windows makes it"; exit 77; }
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineboot --init </dev/null >/dev/null 2>&1
wineserver --wait

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installed=("$WINEPREFIX/drive_c/Program Files/Kormeth/"{kormeth.exe,README.txt,LICENSE.txt,THIRD-PARTY-LICENSES.txt})
shortcuts() {
    find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Kormeth*.lnk' 2>/dev/null
}
entry() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -A20 'DisplayName.*Kormeth' || true
}

wine msiexec /i "$msi" /qn
wineserver --wait
for file in "${installed[@]}"; do
    [ -f "$file" ] || { echo "not installed: $file"; exit 1; }
done
echo "installed: ${installed[*]##*/}"
[ -n "$(shortcuts)" ] || { echo "no Start-menu shortcut"; exit 1; }
echo "shortcut: $(shortcuts | sed "s|$WINEPREFIX/||")"
registered=$(entry)
echo "$registered" | grep -E 'DisplayName|DisplayVersion|Publisher'
grep -Eq "DisplayVersion\s+REG_SZ\s+$version\$" <<<"$registered" ||
    { echo "not version $version among the installed programs"; exit 1; }
grep -q 'Publisher.*The Kormeth developers' <<<"$registered" ||
    { echo "no publisher among the installed programs"; exit 1; }

# The installed game opens its window.
wine 'C:\Program Files\Kormeth\kormeth.exe' &
game=$!
# xdotool dies of a window that vanishes while it searches, and Wine makes
# and drops many as it starts: a failed search only means "not yet".
found=
for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name '^Kormeth$' 2>/dev/null | head -n 1 || true)
    [ -z "$found" ] || break
    sleep 0.2
done
kill "$game" 2>/dev/null || true
wineserver -k || true
wait "$game" 2>/dev/null || true
[ -n "$found" ] || { echo "the installed game did not open its window"; exit 1; }
echo "the installed game opened its window"

wine msiexec /x "$msi" /qn
wineserver --wait
for file in "${installed[@]}"; do
    [ ! -e "$file" ] || { echo "left behind: $file"; exit 1; }
done
[ ! -e "$WINEPREFIX/drive_c/Program Files/Kormeth" ] || { echo "left behind: the Kormeth folder"; exit 1; }
[ -z "$(shortcuts)" ] || { echo "left behind: $(shortcuts)"; exit 1; }
[ -z "$(entry)" ] || { echo "left behind: the entry among the installed programs"; exit 1; }
echo "uninstalled: nothing left"
