#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Tries the README on a fresh, minimal Debian: makes one in ROOT_DIR (a
# minbase with git, as a new user's machine), clones this repository's HEAD
# into /root/kormeth there and runs COMMAND in that clone, as root:
#   platform/debian/fresh-debian.sh RELEASE ROOT_DIR [COMMAND...]   (default: ./setup.sh test)
# Run as root.
set -euo pipefail
release=$1
root=$(realpath -m "$2")
shift 2
[ $# -gt 0 ] || set -- ./setup.sh test
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
[ ! -e "$root" ] || { echo "$root exists: give a new folder" >&2; exit 2; }

mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
started=$(date +%s)
mmdebstrap --quiet --variant=minbase --include=git,ca-certificates \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    "$release" "$root" "deb $mirror $release main" </dev/null
printf '127.0.0.1 localhost\n::1 localhost\n' >"$root/etc/hosts"
git clone -q "$project_dir" "$root/root/kormeth"
echo "made a fresh Debian $release in $root in $(($(date +%s) - started)) s" \
    "($(dpkg-query --admindir="$root/var/lib/dpkg" -W | wc -l) packages)" >&2

# Entered through bubblewrap as root, with every capability, in a mount
# namespace of its own, so that the user namespaces of sbuild and
# autopkgtest work inside. Its processes, /proc and network are the host's:
# the /proc of a process namespace of bubblewrap's own has parts covered,
# and the kernel then lets no namespace inside mount one of its own.
exec bwrap --bind "$root" / --dev-bind /dev /dev --perms 1777 --tmpfs /dev/shm \
    --bind /proc /proc --bind /sys /sys --perms 1777 --tmpfs /tmp \
    --die-with-parent --cap-add ALL --chdir /root/kormeth \
    /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 CI=true "$@" </dev/null
