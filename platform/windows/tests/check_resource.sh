#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compiles the Windows version resource and reads back what it holds.
set -euo pipefail
windres=$1
resource=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The host's C preprocessor stands in for the cross compiler's.
decompiled=$("$windres" --preprocessor=cpp --preprocessor-arg=-xc "$resource" -O rc)
"$windres" --preprocessor=cpp --preprocessor-arg=-xc "$resource" -O coff -o "$scratch/kormeth.res"
for expected in 'LANGUAGE 4, 2' 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' \
    'BLOCK "080404b0"' "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "Translation", 0x804, 1200'; do
    grep -qF "$expected" <<<"$decompiled" || { echo "resource lacks: $expected"; exit 1; }
done
echo "resource checks passed"
