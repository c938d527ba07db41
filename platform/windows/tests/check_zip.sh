#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The zip a player unpacks: the build's own exe, the read-me, the game's
# licence, and the licence texts of Qt and of every library the exe holds:
#   check_zip.sh ZIP EXE
set -euo pipefail
zip=$1
exe=$2
[ -f "$zip" ] || { echo "no $zip"; exit 1; }
folder=$(basename "$zip" -windows-x64.zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"

listed=$(cd "$work" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
expected="$folder/LICENSE.txt $folder/README.txt $folder/THIRD-PARTY-LICENSES.txt $folder/kormeth.exe "
[ "$listed" = "$expected" ] || { echo "the zip holds: $listed"; echo "expected: $expected"; exit 1; }
cmp "$work/$folder/kormeth.exe" "$exe" || { echo "the zip's kormeth.exe is not the build's"; exit 1; }
grep -q 'GNU GENERAL PUBLIC LICENSE' "$work/$folder/LICENSE.txt" ||
    { echo "LICENSE.txt is not the GPL"; exit 1; }

# A library Qt bundles is in the exe when its own words are; its licence
# then must be beside it, under the name Qt's attribution gives it.
licences=$(tr -d '\r' <"$work/$folder/THIRD-PARTY-LICENSES.txt")
text=$(strings -a "$exe")
while IFS='|' read -r section marker; do
    if [ -z "$marker" ] || grep -qF -- "$marker" <<<"$text"; then
        grep -qxF "==== $section ====" <<<"$licences" ||
            { echo "THIRD-PARTY-LICENSES.txt lacks '$section', which the exe holds"; exit 1; }
        echo "licence for $section${marker:+ (the exe holds '$marker')}"
    fi
done <<'COMPONENTS'
Qt: LGPL-3.0-only|
Qt: GPL-3.0-only|
freetype|FreeType
harfbuzz-ng|harfbuzz
libpng|libpng
zlib|inflate 
pcre2|PCRE2
doubleconversion|
COMPONENTS
