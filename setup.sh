#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets Kormeth up on Debian 12 or 13 (packages, configure, build), then does one thing:
#   ./setup.sh play    start the game
#   ./setup.sh test    run every suite headless: as shipped, sanitized, fuzzed,
#                      for Windows under Wine, and the web page in its browsers
#   ./setup.sh bench   measure the game against a reference window on Xvfb
#                      (options after it go to the harness, e.g. --soak-minutes 10)
#   ./setup.sh package build the Debian package, running the suite inside it,
#                      into build/package (DEB_BUILD_OPTIONS=nocheck skips that)
#   ./setup.sh windows build the game for Windows and pack it into
#                      build/windows/packages as a zip and an MSI
#   ./setup.sh web     build the game as a web page into
#                      build/web/kormeth-VERSION-web and its zip
#   ./setup.sh build   set up and build only
# Each suite is a CMake workflow preset; a part of one runs with ctest, e.g.
# ctest --preset default -R fonts. The Qt for Windows and for the web is
# built once, from Debian's source, at its preset's first configure. Every
# step is skipped when it has nothing to do, so a second run is quick.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

action=${1:-play}
preset=default

# The build's own packages, and those the package build's tests need, come
# from debian/control (the tests' marked <!nocheck>); these lists are what
# each action needs beyond them.
base_packages=(build-essential git)
# what the game shows: Chinese captions, and Qt's own words in Chinese
runtime_packages=(qt6-qpa-plugins fonts-noto-cjk qt6-translations-l10n)
# the game built for Windows: the cross compiler, its icon, its installer, its
# zip, and Wine to test it under
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 librsvg2-bin icoutils msitools wixl zip)
# the checks Debian makes of a package: policy, build flags, licences,
# reproducibility; and clean chroots of Debian releases, to build it for
# another release and run its autopkgtest without installing it here
package_check_packages=(lintian blhc reuse diffoscope-minimal
    sbuild mmdebstrap autopkgtest uidmap zstd iproute2)
# tests beyond the package build's: a locale that writes a decimal comma, the
# sources' own format, the X helper that plays the installed Windows game,
# clang and its fuzzer for the core
test_packages=(locales clang-format python3-xlib clang libclang-rt-dev "${windows_packages[@]}"
    "${package_check_packages[@]}")
# the desktop tests (real X and Wayland servers, AT-SPI), which the package's
# autopkgtest runs against the installed game: the packages it names
mapfile -t desktop_packages < <(awk '
    /^Tests:/ { desktop = ($2 == "desktop") }
    desktop && /^Depends:/ { depends = 1; next }
    desktop && depends && /^ / { gsub(/[ ,]/, ""); if ($0 != "kormeth" && $0 != "@builddeps@") print; next }
    { depends = 0 }' debian/tests/control)
# the web page: its build's tools, which an older Debian than 13 gets in a
# Debian 13 tree of its own, made with mmdebstrap; the browser that tests it
. platform/web/environment.sh
web_host_packages=(mmdebstrap uidmap zstd bubblewrap)
web_needs_root || web_host_packages+=("${web_packages[@]}")
web_test_packages=(chromium chromium-driver python3-selenium firefox-esr python3-websocket
    webkit2gtk-driver xvfb locales python3-pytest brotli unzip)
# benchmarks: a screen to read and click from outside the game, the core's
# benchmark, and callgrind to count instructions
bench_packages=(xvfb xauth libbenchmark-dev valgrind libxcb1-dev libxcb-xtest0-dev
    libxcb-keysyms1-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs debian/control's Build-Depends, with the tests' when the first
# argument is "with-tests", and the packages named after it.
install_packages() {
    local profile=() missing=() package
    [ "$1" = with-tests ] || profile=(-P nocheck)
    shift
    for package in "${base_packages[@]}" "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            missing+=("$package")
        fi
    done
    local build_dependencies_met=yes
    dpkg-checkbuilddeps "${profile[@]}" >/dev/null 2>&1 || build_dependencies_met=no
    [ ${#missing[@]} -eq 0 ] && [ "$build_dependencies_met" = yes ] && return 0
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}" </dev/null
    fi
    if [ "$build_dependencies_met" = no ]; then
        echo "Installing the Build-Depends of debian/control"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq \
            --no-install-recommends "${profile[@]}" ./ </dev/null
    fi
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

# A suite's build, or with "workflow" its build and its tests. A Windows
# build folder configured with another Qt is configured afresh.
build() {
    local fresh=()
    if [ "$1" = windows ] && [ -f build/windows/CMakeCache.txt ] &&
        ! grep -qF "Qt6_DIR:PATH=$(platform/windows/build-qt.sh)/" build/windows/CMakeCache.txt; then
        fresh=(--fresh)
    fi
    if [ "${2:-}" = workflow ]; then
        CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)} cmake --workflow --preset "$1" "${fresh[@]}"
    else
        cmake --preset "$1" "${fresh[@]}" && cmake --build --preset "$1"
    fi
}

if [ $# -gt 1 ] && [ "$action" != bench ]; then
    echo "$0 $action takes no options; got: ${*:2}" >&2
    exit 2
fi

case "$action" in
build)
    install_packages without-tests "${runtime_packages[@]}"
    build "$preset"
    ;;
play)
    install_packages without-tests "${runtime_packages[@]}"
    cmake --preset "$preset"
    cmake --build --preset "$preset" --target kormeth
    exec "build/$preset/window/kormeth"
    ;;
test)
    install_packages with-tests "${runtime_packages[@]}" "${test_packages[@]}" \
        "${desktop_packages[@]}" "${bench_packages[@]}" "${web_host_packages[@]}" \
        "${web_test_packages[@]}"
    prepare_subordinate_ids
    # Every suite runs, whichever fails, and the failed are named.
    failed=()
    for suite in "$preset" asan fuzz windows web; do
        build "$suite" workflow || failed+=("$suite")
    done
    if [ ${#failed[@]} -gt 0 ]; then
        echo "failed: the suite of ${failed[*]}" >&2
        exit 1
    fi
    echo "passed: the suites of $preset, asan, fuzz, windows and web"
    ;;
windows)
    install_packages without-tests "${windows_packages[@]}"
    build windows
    ls -l build/windows/packages
    ;;
web)
    install_packages without-tests "${web_host_packages[@]}"
    prepare_subordinate_ids
    build web
    ls -l "build/web/kormeth-$(dpkg-parsechangelog -S Version)-web.zip" \
        "build/web/kormeth-$(dpkg-parsechangelog -S Version)-web"
    ;;
package)
    # The package build runs the suite with debian/control's packages alone.
    install_packages with-tests
    platform/debian/build-package.sh . build/package
    echo "Install it with: sudo apt install ./build/package/kormeth_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb"
    ;;
bench)
    install_packages without-tests "${runtime_packages[@]}" "${bench_packages[@]}"
    build "$preset"
    shift
    xvfb-run --auto-servernum --server-args="-noreset -br -screen 0 1280x1024x24" \
        "build/$preset/bench/kormethbench" \
        --game "build/$preset/window/kormeth" \
        --reference "build/$preset/bench/kormeth_reference" \
        --core "build/$preset/bench/bench_timingrun" "$@"
    ;;
*)
    echo "usage: $0 [play|test|package|bench|windows|web|build]" >&2
    exit 2
    ;;
esac
