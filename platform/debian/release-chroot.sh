#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the path of a clean Debian chroot tarball for RELEASE, made with
# mmdebstrap in unshare mode for sbuild and autopkgtest, with PACKAGES
# installed in it besides the build essentials:
#   platform/debian/release-chroot.sh RELEASE [PACKAGES...]
# It is cached outside the tree and made anew when missing or a week old, so
# the packages inside stay current.
set -euo pipefail
release=$1
shift
arch=$(dpkg --print-architecture)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kormeth/chroots
packages=$(printf '%s\n' "$@" | sort -u | paste -sd, -)
tarball=$cache/$release-$arch-$(sha256sum <<<"$packages" | cut -c1-12).tar.zst
mkdir -p "$cache"

# mmdebstrap hands apt a pipe by its number, which apt's hooks run through
# dash, which reads one-digit numbers only: descriptors left open by whoever
# started this (ctest leaves several) would push the pipe past 9.
for fd in /proc/$$/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] && eval "exec $fd>&-"
done

# Two tests may ask for the same release at once: one makes it.
exec 9>"$tarball.lock"
flock 9
if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    echo "making the $release chroot in $tarball" >&2
    # The index dates are not checked: a mirror that serves a snapshot
    # would otherwise be refused.
    # Written beside it and moved in place whole, so an interrupted run
    # leaves no half-made tarball behind.
    partial=$cache/partial-${tarball##*/}
    trap 'rm -f "$partial"' EXIT
    mmdebstrap --quiet --mode=unshare --variant=buildd ${packages:+--include="$packages"} \
        --aptopt='Acquire::Check-Valid-Until "false"' \
        "$release" "$partial" </dev/null >&2 9>&-
    mv "$partial" "$tarball"
fi
echo "$tarball"
