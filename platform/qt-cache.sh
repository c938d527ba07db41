# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The cache of a Qt built once for a platform, sourced by its build-qt.sh
# once `version` and `options` are set. A build lives in a folder named after
# its version and a hash of its options and of the files that make it, and
# is taken as done only once its stamp, written last, exists: a failed or
# interrupted build leaves nothing a later run would take for finished.
qt_platform_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# qt_cache_open PLATFORM FILE...
# Sets qt_cache and qt_prefix. When that Qt is built, prints its prefix and
# exits; when it is not, empties the folder for a build and sets qt_work,
# which goes whatever happens.
qt_cache_open() {
    local hash
    qt_platform=$1
    shift
    hash=$(printf '%s\n' "$version" "${options[@]}" |
        cat - "$@" "${BASH_SOURCE[0]}" "$qt_platform_dir/debian/debian-source.sh" \
            "$qt_platform_dir/qt-licences.py" |
        sha256sum | cut -c1-12)
    qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kormeth/qt-$qt_platform-${version//[^A-Za-z0-9.]/_}-$hash
    qt_prefix=$qt_cache/install
    # Two configures at once, as of two build folders, build it once: the
    # second waits and finds it built.
    mkdir -p "${qt_cache%/*}"
    exec 8>"$qt_cache.lock"
    flock 8
    if [ -f "$qt_cache/stamp" ]; then
        echo "$qt_prefix"
        exit 0
    fi
    echo "building Qt $version for $qt_platform once, into $qt_cache" >&2
    qt_started=$(date +%s)
    rm -rf "$qt_cache"
    mkdir -p "$qt_cache"
    qt_work=$qt_cache/work
    # The sources and the build folder go; the log stays.
    trap 'rm -rf "$qt_work"' EXIT
}

# qt_cache_close SOURCE_DIR
# Keeps Qt's licences and its statement of the code it bundles, for the
# licence texts shipped beside the game, and the source package itself, to
# publish beside what is built from it; then the stamp. Prints the prefix.
qt_cache_close() {
    /usr/bin/python3 "$qt_platform_dir/qt-licences.py" "$1" "$qt_prefix"
    mkdir -p "$qt_cache/source"
    find "$qt_work" -maxdepth 1 -type f \( -name '*.dsc' -o -name '*.tar.*' \) \
        -exec mv {} "$qt_cache/source/" \;
    echo "$version" >"$qt_cache/version"
    echo "Qt $version for $qt_platform built in $(($(date +%s) - qt_started)) s" >&2
    touch "$qt_cache/stamp"
    echo "$qt_prefix"
}
