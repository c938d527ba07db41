#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the source package for another Debian release in a clean chroot of
# that release, with sbuild, running the whole suite inside the build, and
# checks it with that release's lintian; then runs the package's autopkgtest
# in that release, as a step of its own:
#   check_release_build.sh build SOURCE_DIR RELEASE DIR
#   check_release_build.sh autopkgtest SOURCE_DIR RELEASE DIR
# The build keeps its log, the source it built from and the package in DIR
# for the autopkgtest. The build is cut off from the network, this
# machine's X servers included; the autopkgtest is not.
set -euo pipefail
step=$1
source_dir=$2
release=$3
log_dir=$4
arch=$(dpkg --print-architecture)
work=$log_dir/work
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)

if [ "$step" = autopkgtest ]; then
    "$source_dir/tests/packaging/run_autopkgtest.sh" "$work/source/kormeth" "$release" \
        "$work/kormeth_${version}_$arch.deb"
    echo "$release: autopkgtest passed"
    exit 0
fi
[ "$step" = build ] || { echo "no such step: $step" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"

tarball=$("$source_dir/platform/debian/release-chroot.sh" "$release")
"$source_dir/platform/debian/build-package.sh" "$source_dir" "$work/source" -S >/dev/null
dsc=$(ls "$work/source"/*.dsc)

# The changes name the changelog's distribution, as an upload would.
cd "$work"
status=0
sbuild --dist="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Distribution)" \
    --arch="$arch" --chroot-mode=unshare --chroot="$tarball" \
    --jobs="$(nproc)" --no-run-piuparts \
    --run-lintian --lintian-opts="--display-info --pedantic" --no-run-autopkgtest \
    "$dsc" >/dev/null 2>&1 || status=$?
log=$log_dir/$release.build
cp "$(ls "$work"/*_"$arch"-*.build)" "$log"

summary=$(sed -n '/^| Summary /,$p' "$log")
echo "$summary" | grep -E '^(Status|Lintian|Build-Time|Package-Time):' || true
if [ $status -ne 0 ] || ! grep -qx 'Status: successful' <<<"$summary"; then
    # What the suite inside the build said, failures in full; else how the
    # build ended.
    tests=$(sed -n '/dh_auto_test/,/dh_auto_install\|^make: \*\*\*/p' "$log")
    if [ -n "$tests" ]; then
        tail -n 400 <<<"$tests"
    else
        sed -n '/^dpkg-buildpackage$/,$p' "$log" | tail -n 60
    fi
    echo "the $release build failed (sbuild status $status); its log: $log" >&2
    exit 1
fi
grep -E 'tests passed|tests failed' "$log" || true

# lintian of the release itself: no error, no warning.
tags=$(sed -n '/^Running lintian\.\.\./,/^I: Lintian run/p' "$log" | grep -E '^[EWIPXON]: ' |
    grep -v '^I: Lintian run' || true)
echo "lintian ($release): ${tags:-no tags}"
if grep -q '^[EW]: ' <<<"$tags"; then
    echo "lintian found errors or warnings" >&2
    exit 1
fi

echo "$release: built, tested, lintian clean"
