#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every C++ file of the checkout is formatted as .clang-format says, by a
# clang-format whose layout the tree is known to agree with: Debian 12's
# (14) and Debian 13's (19) lay some lists out differently, and the sources
# are written so that both accept them.
#   check_format.sh SOURCE_DIR [CLANG_FORMAT]
set -euo pipefail
source_dir=$1
clang_format=${2:-}
known_versions=(14 19)
if [ -z "$clang_format" ] || ! command -v "$clang_format" >/dev/null; then
    echo "no clang-format: install Debian's clang-format to check the sources' format"
    exit 1
fi
version=$("$clang_format" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [[ " ${known_versions[*]} " != *" $version "* ]]; then
    echo "clang-format ${version:-of an unknown version} is not one this tree is checked with" \
        "(${known_versions[*]}): its layout may differ"
    exit 1
fi
cd "$source_dir"
git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror
echo "clang-format $version: every C++ file is formatted"
