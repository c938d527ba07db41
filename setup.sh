#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets Kormeth up on Debian 12 or 13 (packages, configure, build), then:
#   ./setup.sh play     start the game (the default)
#   ./setup.sh test     run every suite: as shipped, sanitized, fuzzed, the
#                       web page in its browsers, and for Windows under Wine
#   ./setup.sh bench    measure the game against a reference window on Xvfb
#                       (options go to the harness, e.g. --soak-minutes 10)
#   ./setup.sh package  build the Debian package into build/package, its
#                       suite run inside (DEB_BUILD_OPTIONS=nocheck skips it)
#   ./setup.sh windows  build the zip and the MSI into build/windows/packages
#   ./setup.sh web      build the web page into build/web/kormeth-VERSION-web
#   ./setup.sh build    set up and build only
# Each suite is a CMake workflow preset; ctest runs a part of one, e.g.
# ctest --preset default -R fonts. What has nothing to do is skipped.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

action=${1:-play}
preset=default

# Beyond debian/control's Build-Depends (the tests' marked <!nocheck>), what
# each action needs:
base_packages=(build-essential git)
# the game's Chinese captions, and Qt's own words in Chinese
runtime_packages=(qt6-qpa-plugins fonts-noto-cjk qt6-translations-l10n)
# the game for Windows: the cross compiler, its icon, its MSI and zip, and
# Wine to test them under
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 librsvg2-bin icoutils msitools wixl zip)
# Debian's checks of a package (policy, build flags, licences,
# reproducibility) and clean chroots to build and test it for other releases
package_check_packages=(lintian blhc reuse diffoscope-minimal
    sbuild mmdebstrap autopkgtest uidmap zstd iproute2)
# a locale with a decimal comma, the sources' format, the X helper that
# plays the installed Windows game, clang and its fuzzer for the core
test_packages=(locales clang-format python3-xlib clang libclang-rt-dev "${windows_packages[@]}"
    "${package_check_packages[@]}")
# the tests of the installed game (real X and Wayland servers, AT-SPI), as
# its autopkgtest names them
mapfile -t desktop_packages < <(awk '/^[A-Z]/ { depends = sub(/^Depends:/, "") }
    depends { gsub(/,/, " "); for (i = 1; i <= NF; i++) if ($i !~ /^(kormeth|@builddeps@)$/) print $i }' \
    debian/tests/control)
# the web page's tools, in a Debian 13 tree of their own on an older Debian,
# and the browsers that test it
. platform/web/tools.sh
web_host_packages=(mmdebstrap uidmap zstd bubblewrap)
web_needs_root || web_host_packages+=("${web_packages[@]}")
web_test_packages=(chromium chromium-driver python3-selenium firefox-esr python3-websocket
    webkit2gtk-driver xvfb locales python3-pytest brotli unzip)
# the benchmarks: a screen read and clicked from outside, the core's
# benchmark, and callgrind to count instructions
bench_packages=(xvfb xauth libbenchmark-dev valgrind libxcb1-dev libxcb-xtest0-dev
    libxcb-keysyms1-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs debian/control's Build-Depends, with the tests' when the first
# argument is "with-tests", and the packages named after it.
install_packages() {
    local profile=(-P nocheck) missing=() package
    [ "$1" = with-tests ] && profile=()
    shift
    for package in "${base_packages[@]}" "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && dpkg-checkbuilddeps "${profile[@]}" >/dev/null 2>&1 && return 0
    echo "Installing: ${missing[*]} and the Build-Depends of debian/control"
    local apt=(as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends)
    "${apt[@]}" update
    [ ${#missing[@]} -eq 0 ] || "${apt[@]}" install "${missing[@]}" </dev/null
    "${apt[@]}" build-dep "${profile[@]}" ./ </dev/null
}

# sbuild and autopkgtest make their chroots in a user namespace, which maps
# the user's subordinate ids: Debian leaves root without any.
prepare_subordinate_ids() {
    grep -q "^$(id -un):" /etc/subuid 2>/dev/null ||
        as_root usermod --add-subuids 100000-165535 --add-subgids 100000-165535 "$(id -un)"
}

build() {
    cmake --preset "$1" && cmake --build --preset "$1"
}

# Lowers this shell, and so whatever it starts, to the idle priority (or
# the lowest nice level where the system refuses it): every other process
# comes first.
yield_to_all() {
    chrt --idle --pid 0 "$BASHPID" 2>/dev/null || renice -n 19 -p "$BASHPID" >/dev/null || true
}

[ $# -le 1 ] || [ "$action" = bench ] ||
    { echo "$0 $action takes no options; got: ${*:2}" >&2; exit 2; }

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
    # The first configure of web and of windows builds their Qt, and on
    # Debian 12 the web's Debian 13 tree: most of half an hour on two
    # cores, while the page's tests that judge the lights by the clock,
    # which run one at a time, leave most of two cores idle. So both are
    # configured meanwhile, in turn, at the idle priority, which yields to
    # every suite; each of the two suites waits for its own.
    mkdir -p build
    declare -A configured
    echo "configuring the web and windows presets meanwhile: build/{web,windows}-configure.log"
    (yield_to_all; cmake --preset web) >build/web-configure.log 2>&1 &
    configured[web]=$!
    (yield_to_all
     while kill -0 "${configured[web]}" 2>/dev/null; do sleep 1; done
     cmake --preset windows) >build/windows-configure.log 2>&1 &
    configured[windows]=$!
    # Every suite runs, whichever fails, and the failed are named.
    failed=()
    for suite in "$preset" asan fuzz web windows; do
        if [ -n "${configured[$suite]:-}" ]; then
            status=0
            wait "${configured[$suite]}" || status=$?
            cat "build/$suite-configure.log"
            [ $status -eq 0 ] || { failed+=("$suite"); continue; }
        fi
        CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)} cmake --workflow --preset "$suite" ||
            failed+=("$suite")
    done
    [ ${#failed[@]} -eq 0 ] || { echo "failed: the suite of ${failed[*]}" >&2; exit 1; }
    echo "passed: the suites of $preset, asan, fuzz, web and windows"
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
    ls -ld "build/web/kormeth-$(dpkg-parsechangelog -S Version)-web"{,.zip}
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
