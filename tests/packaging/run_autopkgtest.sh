#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the package's autopkgtest against a built .deb in a clean chroot of
# RELEASE, never installing it on this machine:
#   run_autopkgtest.sh SOURCE_DIR RELEASE PACKAGE.deb
set -euo pipefail
source_dir=$1
release=$2
package=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# autopkgtest needs only the packaging of the tree and the helper its test
# plays the game with, not the whole checkout with its builds.
mkdir -p "$work/tree/tests/support"
cp -r "$source_dir/debian" "$work/tree/"
cp "$source_dir/tests/support/xgame.py" "$source_dir/tests/support/formpixels.h" \
    "$work/tree/tests/support/"
tarball=$("$source_dir/tools/release-chroot.sh" "$release")
# -U: the tarball keeps no package lists.
if ! autopkgtest -U "$package" "$work/tree/" -- unshare --release "$release" \
    --arch "$(dpkg --print-architecture)" --tarball "$tarball" >"$work/log" 2>&1; then
    cat "$work/log"
    echo "autopkgtest failed on $release" >&2
    exit 1
fi
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$work/log"
