#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets Kormeth up on Debian 12 (packages, configure, build), then does one thing:
#   ./setup.sh play    start the game
#   ./setup.sh test    run the whole test suite headless, plain and sanitized
#                      (options after it go to ctest, e.g. -R fonts)
#   ./setup.sh bench   measure the game against a reference window on Xvfb
#                      (options after it go to the harness, e.g. --soak-minutes 10)
#   ./setup.sh package build the Debian package, running the suite inside it,
#                      into build/package (DEB_BUILD_OPTIONS=nocheck skips that)
#   ./setup.sh windows build the game for Windows, with a static Qt built
#                      once from Debian's source, and pack it into build/ as
#                      a zip and an MSI, with the source beside them
#   ./setup.sh build   set up and build only
# Every step is skipped when it has nothing to do, so a second run is quick.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

action=${1:-play}
preset=default

packages=(
    # build, on a minimal system too
    build-essential git g++ cmake ninja-build pkgconf qt6-base-dev qt6-qpa-plugins
    libgtest-dev libbenchmark-dev
    # what the game shows: Chinese captions, and Qt's own words in Chinese
    fonts-noto-cjk qt6-translations-l10n
    # tests: time zones, for a clock read across a summer-time change; a
    # locale that writes a decimal comma
    tzdata locales
    # tests: a real X server, install checks, the Windows resource; xdotool
    # for the installed Windows game's window
    xvfb xauth xdotool desktop-file-utils appstream binutils-mingw-w64-x86-64
    # native Wayland, and a real compositor to test it under; a real window
    # manager on X
    qt6-wayland weston openbox x11-utils
    # the Debian package, and the checks Debian makes of one: policy,
    # hardening, build flags, licences, reproducibility
    dpkg-dev debhelper lintian devscripts blhc reuse diffoscope-minimal
    # the sources' own format
    clang-format
    # clean chroots of Debian releases, to build the package for another
    # release and run its autopkgtest without installing it here
    sbuild mmdebstrap autopkgtest uidmap zstd iproute2
    # accessibility over AT-SPI, read by Debian's python3
    python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-bin dbus-daemon
    # desktop tests and benchmarks: reading the screen and driving the game
    # from outside
    libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev valgrind
    # the game built for Windows and tested under Wine: its icon, its
    # installer, its zip
    g++-mingw-w64-x86-64-posix wine wine64 librsvg2-bin icoutils msitools wixl zip
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_missing_packages() {
    local missing=()
    local package
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null
}

# sbuild and autopkgtest make their chroots in a user namespace, which maps
# the user's subordinate ids: Debian leaves root without any.
prepare_subordinate_ids() {
    local user file
    user=$(id -un)
    for file in /etc/subuid /etc/subgid; do
        if ! grep -q "^$user:" "$file" 2>/dev/null; then
            echo "Adding subordinate ids for $user to $file"
            echo "$user:100000:65536" | as_root tee -a "$file" >/dev/null
        fi
    done
}


# The static Qt for Windows, built once into the cache.
prepare_windows_qt() {
    KORMETH_WINDOWS_QT=$(tools/build-windows-qt.sh)
    export KORMETH_WINDOWS_QT
}

package_windows() {
    tools/package-windows.sh build/windows "$KORMETH_WINDOWS_QT" build
}

# Configured every time, which costs little when nothing changed and takes
# in a changed preset or CMakeLists.
build() {
    local name=${1:-$preset}
    cmake --preset "$name"
    cmake --build --preset "$name"
}

if [ $# -gt 1 ] && [ "$action" != test ] && [ "$action" != bench ]; then
    echo "$0 $action takes no options; got: ${*:2}" >&2
    exit 2
fi

case "$action" in
build)
    install_missing_packages
    build
    ;;
play)
    install_missing_packages
    build
    exec "build/$preset/window/kormeth"
    ;;
test)
    # The whole suite as shipped and under ASan and UBSan; then the timing
    # core, the clock and the whole game as built for Windows, under Wine,
    # with the Windows packages.
    install_missing_packages
    prepare_subordinate_ids
    build
    build asan
    build mingw
    prepare_windows_qt
    build windows
    package_windows
    # Options after "test" go to every ctest run, e.g. -R fonts; a build
    # with none of the tests they pick is then no error.
    shift
    [ $# -eq 0 ] || set -- --no-tests=ignore "$@"
    ctest --preset "$preset" -j "$(nproc)" "$@"
    ctest --preset asan -j "$(nproc)" "$@"
    ctest --preset mingw -j "$(nproc)" "$@"
    ctest --preset windows -j "$(nproc)" "$@"
    ;;
windows)
    install_missing_packages
    prepare_windows_qt
    build windows
    package_windows
    ;;
package)
    install_missing_packages
    tools/build-package.sh . build/package
    echo "Install it with: sudo apt install ./build/package/kormeth_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb"
    ;;
bench)
    install_missing_packages
    build
    shift
    xvfb-run --auto-servernum --server-args="-noreset -br -screen 0 1280x1024x24" \
        "build/$preset/bench/kormethbench" \
        --game "build/$preset/window/kormeth" \
        --reference "build/$preset/bench/kormeth_reference" \
        --core "build/$preset/bench/bench_timingrun" "$@"
    ;;
*)
    echo "usage: $0 [play|test|package|bench|windows|build]" >&2
    exit 2
    ;;
esac
