#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from a clean copy of the source tree, so the tree
# itself is left as it was:
#   platform/debian/build-package.sh SOURCE_DIR OUT_DIR [dpkg-buildpackage options]
# The packages, the .changes file and the build log end up in OUT_DIR, which
# is emptied first; with no options it builds the binary packages, with -S
# the source package alone. The copy is left in
# OUT_DIR/kormeth as the build left it: from a git checkout it is a git
# checkout too, with the copied files committed, as a packager's clone is.
set -euo pipefail
source_dir=$(realpath "$1")
out_dir=$(realpath -m "$2")
shift 2

# OUT_DIR is removed and made anew: never the tree itself, a folder around
# it, or a folder this script did not make.
marker=.kormeth-package-build
[[ "$source_dir/" != "$out_dir"/* ]] ||
    { echo "refusing to use $out_dir: it holds the source tree" >&2; exit 2; }
[ ! -e "$out_dir" ] || [ -e "$out_dir/$marker" ] ||
    { echo "refusing to empty $out_dir: this script did not make it" >&2; exit 2; }

[ $# -gt 0 ] || set -- -b

rm -rf "$out_dir"
mkdir -p "$out_dir/kormeth"
touch "$out_dir/$marker"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # What is committed, with the changes to it not yet committed.
    tree=$(git -C "$source_dir" stash create)
    git -C "$source_dir" archive "${tree:-HEAD}" | tar -C "$out_dir/kormeth" -xf -
    git -C "$out_dir/kormeth" init -q
    git -C "$out_dir/kormeth" add -A
    git -C "$out_dir/kormeth" -c user.name=Kormeth -c user.email=kormeth@example.invalid \
        commit -q -m "the tree the package is built from"
else
    tar -C "$source_dir" --exclude=./build --exclude='./obj-*' --exclude=./debian/.debhelper \
        --exclude=./debian/kormeth --exclude=./debian/tmp -cf - . | tar -C "$out_dir/kormeth" -xf -
fi

if ! (cd "$out_dir/kormeth" && dpkg-buildpackage -us -uc -J"$(nproc)" "$@") \
    >"$out_dir/build.log" 2>&1; then
    tail -n 60 "$out_dir/build.log"
    echo "the package build failed; its whole log is $out_dir/build.log" >&2
    exit 1
fi
ls "$out_dir"
