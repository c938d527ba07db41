#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web build's tools: Debian 13's emscripten and Qt. On Debian 13 or
# later they are this machine's own packages; an older Debian gets a Debian
# 13 tree of its own in the cache. Run, this runs a command with them, in
# the current folder, as the web preset's build and tests do:
#   platform/web/tools.sh COMMAND [ARGUMENTS]
# Sourced, it names their packages and gives web_run.

# What the web build needs, from Debian's packages.
web_packages=(emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build googletest python3-fonttools
    fonts-noto-cjk qt6-translations-l10n librsvg2-bin brotli zip)
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kormeth
web_project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Whether this machine's Debian is too old for the web build's emscripten
# (Debian 12 has 3.1.6; Qt 6 asks for 3.1.56).
web_needs_root() {
    (. /etc/os-release && [ "${VERSION_ID:-99}" -lt 13 ]) 2>/dev/null
}

# Prints the Debian 13 tree, unpacked from a cached chroot tarball the first
# time; nothing when this machine has the tools itself.
web_root() {
    web_needs_root || return 0
    local tarball root
    tarball=$("$web_project/platform/debian/release-chroot.sh" trixie "${web_packages[@]}")
    # Named after the tarball's date: a tarball made anew is unpacked anew.
    root=$web_cache/web-root/$(basename "$tarball" .tar.zst)-$(stat -c %Y "$tarball")
    if [ ! -e "$root/.unpacked" ]; then
        echo "unpacking the Debian 13 tree for the web build into $root" >&2
        rm -rf "$web_cache/web-root"
        mkdir -p "$root"
        # Device files are the host's, bound in when the tree is entered.
        tar -C "$root" --exclude='./dev/*' -xf "$tarball"
        touch "$root/.unpacked"
    fi
    echo "$root"
}

# Runs a command with the web build's tools, in the current folder: in the
# Debian 13 tree, if there is one, through bubblewrap, as root inside (the
# caller's own user outside), with the project and the cache at the same
# paths as here.
web_run() {
    local root
    root=$(web_root)
    [ -n "$root" ] || { EMSDK=/usr/share/emscripten "$@"; return; }
    bwrap --bind "$root" / --dev /dev --proc /proc --tmpfs /tmp \
        --bind "$web_project" "$web_project" --bind "$web_cache" "$web_cache" \
        --unshare-user --uid 0 --gid 0 --unshare-pid --die-with-parent --chdir "$PWD" \
        /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 \
        EMSDK=/usr/share/emscripten TERM=dumb "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    web_run "$@"
fi
