# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Copies a Qt source's licences into the Qt built from it, with its own
statement of the code it bundles (its qt_attribution.json files) and the
licence texts they name, for the licence texts shipped beside the game:
    qt-licences.py QT_SOURCE QT_PREFIX
"""
import json, os, re, shutil, sys

source, prefix = sys.argv[1:]
shutil.copytree(os.path.join(source, "LICENSES"), os.path.join(prefix, "LICENSES"),
                dirs_exist_ok=True)
out = os.path.join(prefix, "attributions")
for folder, _, files in os.walk(source):
    if "qt_attribution.json" not in files:
        continue
    with open(os.path.join(folder, "qt_attribution.json"), encoding="utf-8") as f:
        entries = json.load(f, strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        name = re.sub(r"[^A-Za-z0-9.+-]+", "-", entry.get("Id") or entry["Name"]).strip("-")
        target = os.path.join(out, name)
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, "qt_attribution.json"), "w", encoding="utf-8") as f:
            json.dump(entry, f, indent=2, ensure_ascii=False)
        licence_files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
        for licence in filter(None, licence_files):
            path = os.path.normpath(os.path.join(folder, licence))
            if os.path.isfile(path):
                shutil.copy(path, os.path.join(target, os.path.basename(path)))
