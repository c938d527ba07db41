#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's figures, side by side with an empty Qt page with the same
widgets and timer (the reference program's page), in one run:
    bench_page.py PAGE_DIR REFERENCE_DIR [--loads N]
Prints the pages' weight (raw, gzip -9, brotli -q 11), the time from asking
for the page to Qt's first frame on loopback and over an emulated 20 Mbit/s
link with 40 ms round trips, and how late each light comes on in the page,
sampled on every animation frame. Figures only: nothing here passes or fails."""

import argparse
import gzip
import pathlib
import statistics
import subprocess
import sys
import time

# The modules it imports are the tree's: no bytecode is left beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "platform" / "web" / "tests"))
import pagedriver  # noqa: E402
from pagedriver import FORM, ORACLE, Page  # noqa: E402

# Resolves once Qt has painted: the window's canvas holds an opaque pixel.
FIRST_FRAME = """
window.kormethFirstFrame = new Promise(resolve => {
    const look = now => {
        const host = document.getElementById('qt-shadow-container');
        const canvas = host && host.shadowRoot &&
            host.shadowRoot.querySelector('canvas.qt-window-content');
        if (canvas && canvas.width > 0 &&
            canvas.getContext('2d').getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1)
                .data[3] === 255) {
            resolve(now);
            return;
        }
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
});
"""


def weights(folder, names):
    raw = zipped = brotli = 0
    for name in names:
        data = (folder / name).read_bytes()
        raw += len(data)
        zipped += len(gzip.compress(data, 9, mtime=0))
        brotli += len(subprocess.run(["brotli", "-q", "11", "-c"], input=data,
                                     capture_output=True, check=True).stdout)
    return raw, zipped, brotli


def first_frame(folder, page_name, link):
    page = Page(str(folder), tls=True)
    try:
        page.engine.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME)
        page.engine.cdp("Network.enable")
        page.engine.cdp("Network.setCacheDisabled", cacheDisabled=True)
        if link:
            page.engine.cdp("Network.emulateNetworkConditions", offline=False, latency=40,
                     downloadThroughput=20e6 / 8, uploadThroughput=20e6 / 8)
        page.driver.get(page.url + page_name)
        return page.driver.execute_async_script(
            "const done = arguments[0]; window.kormethFirstFrame.then(done);") / 1000
    finally:
        page.close()


def lateness(folder):
    page = Page(str(folder))
    try:
        page.open()
        start = pagedriver.pressed_at(page, lambda: page.click(FORM["start"]))
        time.sleep(13.5)
        page.click(FORM["end"])
        record = page.record()
        late = {}
        for light in ORACLE["switched"]:
            at = pagedriver.first_change_after(record, start + (light - 0.5) * 1000,
                                               pagedriver.bits([light]))
            late[light] = None if at is None else (at - 0.5) * 1000
        return late, record["frames"]
    finally:
        page.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("reference", type=pathlib.Path)
    parser.add_argument("--loads", type=int, default=5)
    arguments = parser.parse_args()

    # The reference page gets its compressed copies here, as the game's
    # folder has them, so both are served alike.
    for name in ("kormeth_reference.js", "kormeth_reference.wasm"):
        data = (arguments.reference / name).read_bytes()
        (arguments.reference / (name + ".gz")).write_bytes(gzip.compress(data, 9, mtime=0))
        subprocess.run(["brotli", "-q", "11", "-f", "-k", str(arguments.reference / name)],
                       check=True)
    game_files = ["index.html", "manifest.webmanifest", "io.github.kormeth.Kormeth.svg",
                  "service-worker.js", *(path.name for pattern in ("*.js", "*.wasm")
                                         for path in arguments.page.glob(pattern)
                                         if path.name != "service-worker.js")]
    reference_files = ["kormeth_reference.html", "qtloader.js", "kormeth_reference.js",
                       "kormeth_reference.wasm", "qtlogo.svg"]
    game = weights(arguments.page, game_files)
    reference = weights(arguments.reference, reference_files)
    print("page weight (bytes)      raw        gzip -9    brotli -q 11")
    print(f"  Kormeth              {game[0]:>10,} {game[1]:>10,} {game[2]:>10,}")
    print(f"  empty Qt page        {reference[0]:>10,} {reference[1]:>10,} {reference[2]:>10,}")
    print("  ratio                " + " ".join(f"{g / r:>10.2f}" for g, r in zip(game, reference)))

    print(f"first frame (s), median of {arguments.loads} loads over HTTPS, cache off, "
          "each in a new browser")
    for link, label in ((False, "loopback"), (True, "20 Mbit/s, 40 ms")):
        game_times = [first_frame(arguments.page, "", link) for _ in range(arguments.loads)]
        reference_times = [first_frame(arguments.reference, "kormeth_reference.html", link)
                           for _ in range(arguments.loads)]
        g, r = statistics.median(game_times), statistics.median(reference_times)
        print(f"  {label:<18} Kormeth {g:.3f} (range {min(game_times):.3f}-{max(game_times):.3f}), "
              f"empty Qt page {r:.3f}, ratio {g / r:.2f}")

    late, frames = lateness(arguments.page)
    shown = ", ".join(f"{light}: {'never' if ms is None else f'{ms:.1f}'}"
                      for light, ms in late.items())
    print(f"light lateness (ms after its second, first animation frame showing it red; "
          f"{frames} frames sampled): {shown}")
    known = [ms for ms in late.values() if ms is not None]
    if known:
        print(f"  worst {max(known):.1f} ms, median {statistics.median(known):.1f} ms")


if __name__ == "__main__":
    main()
