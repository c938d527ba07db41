#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package, one check at a time, so that a failure names the check:
#   check_package.sh CHECK SOURCE_DIR WORK_DIR VERSION RELEASE_DATE
# "build" builds it twice into WORK_DIR, one build after the other; the other
# checks read those builds: "reproducible", "build-flags", "lintian",
# "contents", "autopkgtest" and "tree", the git checkout the first build
# was made in, as a packager's. The suite this belongs to is already running,
# so the package builds skip theirs.
set -euo pipefail
check=$1
source_dir=$2
work=$3
version=$4
release_date=$5
arch=$(dpkg --print-architecture)
package="$work/first/kormeth_${version}_$arch.deb"

build() {
    changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
    [ "$changelog_version" = "$version" ] ||
        { echo "debian/changelog says $changelog_version, the build $version"; exit 1; }
    changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Date)" +%F)
    [ "$changelog_date" = "$release_date" ] ||
        { echo "debian/changelog dates the release $changelog_date, the build $release_date"; exit 1; }
    mkdir -p "$work"
    for build in first second; do
        DEB_BUILD_OPTIONS=nocheck "$source_dir/platform/debian/build-package.sh" "$source_dir" \
            "$work/$build" >/dev/null
    done
    echo "built twice: $work/first and $work/second"
}

reproducible() {
    for deb in "kormeth_${version}_$arch.deb" "kormeth-dbgsym_${version}_$arch.deb"; do
        if ! cmp "$work/first/$deb" "$work/second/$deb"; then
            echo "$deb differs between two builds of the same source"
            if command -v diffoscope >/dev/null; then
                diffoscope "$work/first/$deb" "$work/second/$deb" || true
            fi
            exit 1
        fi
    done
    echo "reproducible: both builds gave the same packages"
}

build_flags() {
    # Every compile and link line of the build got Debian's flags.
    missing=$(blhc --all --debian "$work/first/build.log" || true)
    [ -z "$missing" ] || { echo "blhc: $missing"; exit 1; }
    echo "blhc: every compile and link line has Debian's flags"
}

run_lintian() {
    # Lintian leaves two files of its own in TMPDIR at each run: a folder of
    # the check's, removed after it.
    scratch=$(mktemp -d "$work/lintian.XXXXXX")
    # As root lintian says it would rather not be; nothing else is expected.
    tags=$(TMPDIR=$scratch lintian --pedantic --display-info \
        "$work/first/kormeth_${version}_$arch.changes" 2>&1 |
        grep -v 'running with root privileges is not recommended' || true)
    rm -rf "$scratch"
    echo "lintian: ${tags:-no tags}"
    ! grep -q '^[EW]:' <<<"$tags" || { echo "lintian found errors or warnings"; exit 1; }
}

contents() {
    [ "$(dpkg-deb -f "$package" Section)" = games ] || { echo "not in section games"; exit 1; }
    depends=$(dpkg-deb -f "$package" Depends)
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
        grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
    done
    recommends=$(dpkg-deb -f "$package" Recommends)
    for recommended in fonts-noto-cjk qt6-translations-l10n qt6-wayland; do
        grep -q "$recommended" <<<"$recommends" || { echo "Recommends lacks $recommended"; exit 1; }
    done

    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg -x "$package" "$root"
    # The software centre and the package name one home page.
    homepage=$(dpkg-deb -f "$package" Homepage)
    grep -qF "<url type=\"homepage\">$homepage</url>" \
        "$root/usr/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml" ||
        { echo "the metainfo's home page is not the package's, '$homepage'"; exit 1; }
    for file in usr/games/kormeth \
        usr/share/applications/io.github.kormeth.Kormeth.desktop \
        usr/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml \
        usr/share/icons/hicolor/scalable/apps/io.github.kormeth.Kormeth.svg \
        usr/share/man/man6/kormeth.6.gz \
        usr/share/man/zh_CN/man6/kormeth.6.gz \
        usr/share/doc/kormeth/copyright; do
        [ -e "$root/$file" ] || { echo "not in the package: $file"; exit 1; }
    done
    grep -q '<p xml:lang="zh-CN">' "$root/usr/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml" ||
        { echo "the software centre's page has no Chinese description"; exit 1; }
    desktop-file-validate "$root/usr/share/applications/io.github.kormeth.Kormeth.desktop"
    grep -qx 'Exec=/usr/games/kormeth' "$root/usr/share/applications/io.github.kormeth.Kormeth.desktop" ||
        { echo "the desktop entry does not start /usr/games/kormeth"; exit 1; }
    head -n 1 "$root/usr/share/doc/kormeth/copyright" | grep -q 'copyright-format/1.0' ||
        { echo "debian/copyright is not machine-readable"; exit 1; }
    echo "the package has its files, fields and entries"
}

autopkgtest() {
    # The package's own autopkgtest, in a clean chroot of this machine's release.
    . /etc/os-release
    "$source_dir/tests/packaging/run_autopkgtest.sh" "$work/first/kormeth" "$VERSION_CODENAME" \
        "$package"
}

tree() {
    # What the build left in the checkout is all ignored by git, and the
    # checkout still says under which licence every file may be shared.
    checkout=$work/first/kormeth
    if ! git -C "$checkout" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        echo "skipped: the package was built from $source_dir, which is no git checkout;" \
            "without git nothing tells what the build left from the sources"
        exit 77
    fi
    left=$(git -C "$checkout" status --porcelain --untracked-files=all)
    [ -z "$left" ] || { echo "the package build left files git does not ignore:"; echo "$left"; exit 1; }
    licences=$(reuse --root "$checkout" lint) || { tail -n 20 <<<"$licences"; exit 1; }
    echo "the package build left nothing that git or REUSE does not know"
}

case "$check" in
build) build ;;
reproducible) reproducible ;;
build-flags) build_flags ;;
lintian) run_lintian ;;
contents) contents ;;
autopkgtest) autopkgtest ;;
tree) tree ;;
*)
    echo "no such check: $check" >&2
    exit 2
    ;;
esac
