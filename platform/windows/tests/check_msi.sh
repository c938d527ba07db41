#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the MSI under Wine, in a Wine prefix of its own, as a player
# would; checks the files, the Start-menu shortcut and the entry among the
# installed programs; plays the installed game under openbox; installs a
# newer version made from the same files, which must replace this one;
# uninstalls it and checks that nothing is left. Runs on an X server of its
# own, which Wine's windows need from the installer on:
#   xvfb-run check_msi.sh PACKAGE.msi PRODUCT_VERSION WXS ICON
# WXS and ICON are the installer's source and icon, to make the newer one.
set -euo pipefail
msi=$1
version=$2
wxs=$3
icon=$4
here=$(dirname "${BASH_SOURCE[0]}")
project_dir=$(cd "$here/../../.." && pwd)
[ -e "$msi" ] || { echo "no $msi"; exit 1; }
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineboot --init </dev/null >/dev/null 2>&1
wineserver --wait

# One upgrade code for every version, and the table that finds an older one.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$wxs")
[ -n "$upgrade_code" ] || { echo "$wxs names no UpgradeCode"; exit 1; }
properties=$(msiinfo export "$msi" Property | tr -d '\r')
grep -qiF "UpgradeCode	{$upgrade_code}" <<<"$properties" ||
    { echo "the MSI's UpgradeCode is not {$upgrade_code}: $(grep UpgradeCode <<<"$properties")"; exit 1; }
msiinfo export "$msi" Upgrade | tr -d '\r' | grep -qiF "{$upgrade_code}" ||
    { echo "the MSI's Upgrade table does not look for {$upgrade_code}"; exit 1; }
echo "upgrade code: {$upgrade_code}"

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

# The installed game opens its own window and plays.
"$project_dir/tests/desktop/run_under_openbox.sh" /usr/bin/python3 \
    "$project_dir/tests/support/xgame.py" wine 'C:\Program Files\Kormeth\kormeth.exe' ||
    { echo "the installed game did not play"; exit 1; }
wineserver -k || true
wineserver --wait
echo "the installed game played"

# A newer version from the same files replaces this one.
newer_version=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$version")
newer=$WINEPREFIX/newer
msiextract -C "$newer" "$msi" >/dev/null
cp "$icon" "$newer/Kormeth/kormeth.ico"
(cd "$newer/Kormeth" && wixl -a x64 -D "Version=$newer_version" -D SourceDir=. \
    -o "$newer/kormeth-newer.msi" "$(realpath "$wxs")")
wine msiexec /i "$newer/kormeth-newer.msi" /qn
wineserver --wait
registered=$(entry)
[ "$(grep -c 'DisplayName.*Kormeth' <<<"$registered")" -eq 1 ] ||
    { echo "after the newer MSI, not one Kormeth among the installed programs:"; echo "$registered"; exit 1; }
grep -Eq "DisplayVersion\s+REG_SZ\s+$newer_version\$" <<<"$registered" ||
    { echo "the newer MSI did not replace version $version with $newer_version"; exit 1; }
for file in "${installed[@]}"; do
    [ -f "$file" ] || { echo "the upgrade removed $file"; exit 1; }
done
echo "version $newer_version replaced $version"
msi=$newer/kormeth-newer.msi

wine msiexec /x "$msi" /qn
wineserver --wait
for file in "${installed[@]}"; do
    [ ! -e "$file" ] || { echo "left behind: $file"; exit 1; }
done
[ ! -e "$WINEPREFIX/drive_c/Program Files/Kormeth" ] || { echo "left behind: the Kormeth folder"; exit 1; }
[ -z "$(shortcuts)" ] || { echo "left behind: $(shortcuts)"; exit 1; }
[ -z "$(entry)" ] || { echo "left behind: the entry among the installed programs"; exit 1; }
echo "uninstalled: nothing left"
