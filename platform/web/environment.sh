# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web build's tools, sourced by its scripts: Debian 13's emscripten and
# Qt. On Debian 13 or later they are this machine's own packages; an older
# Debian gets a Debian 13 tree of its own in the cache, which web_run enters.

# What the web build needs, from Debian's packages.
web_packages=(emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build googletest python3-fonttools
    fonts-noto-cjk qt6-translations-l10n librsvg2-bin brotli zip)
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kormeth
web_project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Whether this machine's Debian is too old for the web build's emscripten
# (Debian 12 has 3.1.6; Qt 6 asks for 3.1.56).
web_needs_root() {
    local VERSION_ID=
    . /etc/os-release
    [ -n "$VERSION_ID" ] && [ "${VERSION_ID%%.*}" -lt 13 ]
}

# Prints the Debian 13 tree, unpacked from a cached chroot tarball the first
# time; nothing when this machine has the tools itself.
web_root() {
    web_needs_root || return 0
    local tarball root
    tarball=$("$web_project/tools/release-chroot.sh" trixie "${web_packages[@]}")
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
# Debian 13 tree, if there is one, with its own user, mount and process
# namespaces (root inside, the caller's own user outside) and the project
# and the cache at the same paths as here.
web_run() {
    local root
    root=$(web_root)
    if [ -z "$root" ]; then
        EMSDK=/usr/share/emscripten "$@"
        return
    fi
    WEB_PROJECT=$web_project WEB_CACHE=$web_cache unshare --map-root-user --mount --pid --fork --kill-child bash -euc '
        root=$1 here=$2
        shift 2
        mount --rbind /dev "$root/dev"
        mount -t proc proc "$root/proc"
        mount -t tmpfs tmpfs "$root/tmp"
        for path in "$WEB_PROJECT" "$WEB_CACHE"; do
            mkdir -p "$root$path"
            mount --rbind "$path" "$root$path"
        done
        exec chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/tmp \
            LANG=C.UTF-8 EMSDK=/usr/share/emscripten TERM=dumb \
            /bin/sh -c "cd \"\$0\" && exec \"\$@\"" "$here" "$@"
    ' web_run "$root" "$PWD" "$@"
}
