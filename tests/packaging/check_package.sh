#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package twice, in two folders one after the other, and
# checks that both builds give the same bytes; then checks the package with
# lintian, unpacks it into a scratch root to read its files, and runs its
# autopkgtest. The suite this belongs to is already running, so the package builds
# skip theirs.
set -euo pipefail
source_dir=$1
version=$2
release_date=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)

changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
    { echo "debian/changelog says $changelog_version, the build $version"; exit 1; }
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Date)" +%F)
[ "$changelog_date" = "$release_date" ] ||
    { echo "debian/changelog dates the release $changelog_date, the build $release_date"; exit 1; }

for build in first second; do
    DEB_BUILD_OPTIONS=nocheck "$source_dir/tools/build-package.sh" "$source_dir" \
        "$work/$build" >/dev/null
done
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

if command -v blhc >/dev/null; then
    # Every compile and link line of the build got Debian's flags.
    missing=$(blhc --all --debian "$work/first/build.log" || true)
    [ -z "$missing" ] || { echo "blhc: $missing"; exit 1; }
    echo "blhc: every compile and link line has Debian's flags"
fi
package="$work/first/kormeth_${version}_$arch.deb"

if command -v lintian >/dev/null; then
    # As root lintian says it would rather not be; nothing else is expected.
    tags=$(lintian --pedantic --display-info "$work/first/kormeth_${version}_$arch.changes" 2>&1 |
        grep -v 'running with root privileges is not recommended' || true)
    echo "lintian: ${tags:-no tags}"
    ! grep -q '^[EW]:' <<<"$tags" || { echo "lintian found errors or warnings"; exit 1; }
fi

[ "$(dpkg-deb -f "$package" Section)" = games ] || { echo "not in section games"; exit 1; }
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done
recommends=$(dpkg-deb -f "$package" Recommends)
for recommended in fonts-noto-cjk qt6-translations-l10n qt6-wayland; do
    grep -q "$recommended" <<<"$recommends" || { echo "Recommends lacks $recommended"; exit 1; }
done

root="$work/root"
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

# The package's own autopkgtest, in a clean chroot of this machine's release.
. /etc/os-release
"$source_dir/tests/packaging/run_autopkgtest.sh" "$source_dir" "$VERSION_CODENAME" "$package"
echo "package checks passed"
