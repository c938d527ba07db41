#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch prefix and checks what a desktop finds
# there.
set -euo pipefail
build_dir=$1
games_dir=$2
desktop_exec=$3
version=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for file in "$games_dir/kormeth" \
    share/applications/io.github.kormeth.Kormeth.desktop \
    share/metainfo/io.github.kormeth.Kormeth.metainfo.xml \
    share/icons/hicolor/scalable/apps/io.github.kormeth.Kormeth.svg \
    share/man/man6/kormeth.6 \
    share/man/zh_CN/man6/kormeth.6; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/$games_dir/kormeth" ] || { echo "$games_dir/kormeth is not executable"; exit 1; }

desktop-file-validate "$prefix/share/applications/io.github.kormeth.Kormeth.desktop"
grep -qxF "Exec=$desktop_exec" "$prefix/share/applications/io.github.kormeth.Kormeth.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml"
# The software centre's page, in English and in Chinese.
for language in "" ' xml:lang="zh-CN"'; do
    for element in name summary p; do
        grep -q "<$element$language>" "$prefix/share/metainfo/io.github.kormeth.Kormeth.metainfo.xml" ||
            { echo "the metainfo has no <$element$language>"; exit 1; }
    done
done
# Each manual page as man shows it, in its own language: the headings and
# the name line.
show_page() { MANWIDTH=80 man -l "$prefix/share/man/$1/kormeth.6" 2>&1 | col -b; }
while IFS='|' read -r page words; do
    shown=$(show_page "$page")
    IFS=, read -ra expected <<<"$words"
    for word in "${expected[@]}"; do
        grep -qF -- "$word" <<<"$shown" || { echo "man shows $page/kormeth.6 without '$word'"; exit 1; }
    done
done <<'PAGES'
man6|NAME,SYNOPSIS,DESCRIPTION,kormeth - count eleven seconds in silence
zh_CN/man6|名称,概要,描述,玩法,kormeth - 默数十一秒的计时挑战
PAGES
! show_page zh_CN/man6 | grep -qE '^(NAME|SYNOPSIS|DESCRIPTION)$' ||
    { echo "man shows English headings in zh_CN/man6/kormeth.6"; exit 1; }
echo "install checks passed"
