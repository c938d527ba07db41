#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fetches and unpacks Debian's source of exactly one version of a package
# into FOLDER, and prints the unpacked tree's path:
#   platform/debian/debian-source.sh PACKAGE VERSION FOLDER
# apt fetches it from this system's own mirrors and checks it against their
# signed index, through a private configuration inside FOLDER that leaves the
# system's own as it was.
set -euo pipefail
package=$1
version=$2
folder=$(realpath -m "$3")
apt_dir=$folder/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/archives/partial"

shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/${file##*/}"
done
: >"$apt_dir/sources.list"
[ ! -f /etc/apt/sources.list ] || sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" -qq update >&2
(cd "$folder" && apt-get "${apt_options[@]}" -qq source "$package=$version" >&2)
find "$folder" -maxdepth 1 -type d -name "$package-*" | head -n 1
