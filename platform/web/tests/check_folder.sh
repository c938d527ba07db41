#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's folder and its zip, as a web server and a packager see them:
#   check_folder.sh PAGE_DIR VERSION
set -euo pipefail
page=$1
version=$2
fail() { echo "$*" >&2; exit 1; }

for file in index.html service-worker.js manifest.webmanifest io.github.kormeth.Kormeth.svg licences/kormeth/GPL-3.0-or-later.txt \
    licences/qt/LICENSES licences/qt/attributions licences/emscripten/copyright \
    licences/fonts-noto-cjk/copyright; do
    [ -e "$page/$file" ] || fail "not in the page: $file"
done
# The game's scripts and code, each named by its contents, and sent
# compressed as it is sent plain.
for pattern in 'kormeth.*.js' 'kormeth.*.wasm' 'qtloader.*.js' 'page.*.js'; do
    found=$(cd "$page" && compgen -G "$pattern") || fail "not in the page: $pattern"
    [ "$(wc -l <<<"$found")" = 1 ] || fail "more than one $pattern: $found"
    sum=$(sha256sum "$page/$found" | cut -c1-12)
    [ "$found" = "${pattern%%.*}.$sum.${pattern##*.}" ] || fail "$found is not named by its contents"
done
for file in "$page"/kormeth.*.js "$page"/kormeth.*.wasm; do
    file=${file#"$page/"}
    gzip -dc "$page/$file.gz" | cmp -s - "$page/$file" || fail "$file.gz is not $file"
    brotli -dc "$page/$file.br" | cmp -s - "$page/$file" || fail "$file.br is not $file"
done
grep -q '<html lang="zh-CN">' "$page/index.html" || fail "the page does not say it is in Chinese"
grep -q '<title>Kormeth</title>' "$page/index.html" || fail "the page has no title"
grep -q '<meta name="description" content="..*">' "$page/index.html" || fail "no description"
grep -q 'rel="icon"' "$page/index.html" || fail "the page has no icon"
grep -q 'rel="manifest"' "$page/index.html" || fail "the page names no manifest"
/usr/bin/python3 - "$page" "$version" <<'PYTHON'
import json, pathlib, re, sys
page, version = pathlib.Path(sys.argv[1]), sys.argv[2]
manifest = json.loads((page / "manifest.webmanifest").read_text(encoding="utf-8"))
# What an installed page needs: its names, where it opens and what it may
# reach, how it shows, its icons and its language.
for field in ("name", "short_name", "start_url", "scope", "display", "icons", "lang"):
    assert manifest.get(field), f"the manifest has no {field}"
assert manifest["lang"] == "zh-CN" and manifest["version"] == version, manifest
assert manifest["display"] in ("fullscreen", "standalone", "minimal-ui"), manifest["display"]
# The installed page opens at the folder, inside its scope, wherever it
# was installed from.
assert manifest["start_url"].startswith(manifest["scope"]), (manifest["start_url"], manifest["scope"])
def png_size(path):
    data = path.read_bytes()[:24]
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path.name} is no PNG"
    return "%dx%d" % (int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big"))
for icon in manifest["icons"]:
    assert (page / icon["src"]).is_file(), icon
    assert icon.get("sizes") and icon.get("type"), icon
    if icon["type"] == "image/png":
        assert png_size(page / icon["src"]) == icon["sizes"], icon
# The PNGs launchers take, and one a mask may crop.
pngs = {icon["sizes"] for icon in manifest["icons"] if icon["type"] == "image/png"}
assert {"192x192", "512x512"} <= pngs, f"the manifest's PNG icons are {pngs}"
assert any("maskable" in icon.get("purpose", "") for icon in manifest["icons"]), "no maskable icon"
# And the one a phone's home screen shows.
touch = re.search(r'<link rel="apple-touch-icon" href="([^"]+)">',
                  (page / "index.html").read_text(encoding="utf-8"))
assert touch, "the page names no apple-touch-icon"
assert png_size(page / touch.group(1)) == "180x180", touch.group(1)
worker = (page / "service-worker.js").read_text(encoding="utf-8")
kept = re.findall(r"'([^']+)'", re.search(r"const files = \[(.*?)\];", worker).group(1))
for name in kept:
    assert name == "./" or (page / name).is_file(), f"the service worker keeps a missing {name}"
html = (page / "index.html").read_text(encoding="utf-8")
loaded = set(re.findall(r'src="([^"]+)"', html)) | set(re.findall(r'data-code="([^"]+)"', html))
assert loaded <= set(kept), f"the page loads {loaded - set(kept)} that would not play offline"
PYTHON
# The zip holds the folder and nothing else.
listed=$(unzip -Z1 "$page.zip" | grep -v '/$' | sort)
here=$(cd "$(dirname "$page")" && find "$(basename "$page")" -type f | LC_ALL=C sort)
[ "$listed" = "$(LC_ALL=C sort <<<"$here")" ] || fail "the zip does not hold the folder as it is"
echo "the page's folder and zip hold every file, compressed alike, with its licences"
