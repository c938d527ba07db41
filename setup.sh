#!/usr/bin/env bash
# Sets Kormeth up on Debian 12 (packages, configure, build), then does one thing:
#   ./setup.sh play    start the game
#   ./setup.sh test    run the whole test suite headless
#   ./setup.sh bench   run the benchmarks
#   ./setup.sh build   set up and build only
# Every step is skipped when it has nothing to do, so a second run is quick.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

action=${1:-play}
preset=default

packages=(
    # build
    g++ cmake ninja-build pkgconf qt6-base-dev qt6-qpa-plugins
    libgtest-dev libbenchmark-dev
    # what the game shows: Chinese captions
    fonts-noto-cjk
    # tests: a real X server, input, install checks, the Windows resource
    xvfb xauth xdotool desktop-file-utils appstream binutils-mingw-w64-x86-64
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

build() {
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset"
    fi
    cmake --build --preset "$preset"
}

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
    install_missing_packages
    build
    ctest --preset "$preset" -j "$(nproc)"
    ;;
bench)
    install_missing_packages
    build
    "build/$preset/bench/bench_timingrun"
    ;;
*)
    echo "usage: $0 [play|test|bench|build]" >&2
    exit 2
    ;;
esac
