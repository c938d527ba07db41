#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the package's autopkgtests against a built .deb in a clean chroot of
# RELEASE, never installing it on this machine:
#   run_autopkgtest.sh SOURCE_TREE RELEASE PACKAGE.deb
# SOURCE_TREE is the tree the package was built from, as platform/debian/build-package.sh
# leaves it: its tests build the project's desktop tests from it.
set -euo pipefail
tree=$1
release=$2
package=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The source as committed, without what the package build left in it.
mkdir "$work/tree"
if git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$tree" archive --format=tar HEAD | tar -C "$work/tree" -xf -
else
    tar -C "$tree" --exclude='./obj-*' --exclude=./debian/kormeth --exclude=./debian/tmp \
        --exclude=./debian/.debhelper -cf - . | tar -C "$work/tree" -xf -
fi
tarball=$("$(dirname "$0")/../../platform/debian/release-chroot.sh" "$release")
# -U: the tarball keeps no package lists.
if ! autopkgtest -U "$package" "$work/tree/" -- unshare --release "$release" \
    --arch "$(dpkg --print-architecture)" --tarball "$tarball" >"$work/log" 2>&1; then
    cat "$work/log"
    echo "autopkgtest failed on $release" >&2
    exit 1
fi
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$work/log"
