#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's figures, side by side with an empty Qt page with the same
widgets and timer (the reference program's page), in one run:
    bench_page.py PAGE_DIR REFERENCE_DIR [--loads N] [--engines ENGINE...]
Prints the pages' weight (raw, gzip -9, brotli -q 11); the time from asking
for the page to its first paint and to Qt's first frame, and to the first
frame of a second visit with the page's worker in control, on loopback and
over links of 20 Mbit/s with 40 ms round trips and 1.6 Mbit/s with 150 ms
(in Chromium, from a server that sends at the link's pace); and how late
each light comes on in the page in each engine, read as the game draws
each frame, with End pressed at eleven seconds. Figures only: nothing here
passes or fails."""

import argparse
import gzip
import pathlib
import ssl
import statistics
import subprocess
import sys
import threading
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


# The links the page is loaded over: bits a second and the round trip's
# milliseconds; None is loopback.
LINKS = {"loopback": None, "20 Mbit/s, 40 ms": (20e6, 40), "1.6 Mbit/s, 150 ms": (1.6e6, 150)}


def over_link(bits, round_trip):
    """A server whose every response comes a round trip after its request
    and then at the link's pace, one link shared by all of them. Paced by
    the server, not by Chromium's emulation, which carries a response
    compressed with brotli a quarter slower than the same bytes sent as
    they are."""
    link = threading.Lock()
    free_at = [0.0]
    # Some 5 ms of the link at a time.
    piece = max(1460, int(bits / 8 * 0.005))

    class OverLink(pagedriver.Quiet):
        def send_head(self):
            time.sleep(round_trip / 1000)
            return super().send_head()

        def copyfile(self, source, output):
            while data := source.read(piece):
                with link:
                    free_at[0] = max(free_at[0], time.monotonic()) + len(data) * 8 / bits
                    arrives = free_at[0]
                time.sleep(max(0.0, arrives - time.monotonic()))
                try:
                    output.write(data)
                except (ConnectionError, ssl.SSLError):
                    # The browser is gone, or has all it wanted.
                    return

    return OverLink


def visits(folder, page_name, link, again):
    """Seconds from asking for the page to its first paint (its own words,
    or Qt's) and to Qt's first frame; and, if `again`, to the first frame of
    a second visit once the page's worker is in control."""
    page = Page(str(folder), tls=True, watched=False,
                handler=over_link(*link) if link else pagedriver.Quiet)
    try:
        page.engine.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME)
        page.engine.cdp("Network.enable")
        page.engine.cdp("Network.setCacheDisabled", cacheDisabled=True)
        page.driver.set_script_timeout(120)

        def visit():
            page.driver.get(page.url + page_name)
            frame = page.driver.execute_async_script(
                "const done = arguments[0]; window.kormethFirstFrame.then(done);") / 1000
            paint = page.script("""
                const [entry] = performance.getEntriesByName('first-contentful-paint');
                return entry ? entry.startTime : null;""")
            return (paint and paint / 1000), frame

        paint, frame = visit()
        if not again:
            return paint, frame, None
        page.driver.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.ready.then(() => done(true));""")
        return paint, frame, visit()[1]
    finally:
        page.close()


def lateness(folder, engine):
    """How late each light comes on in one round in the engine, in ms after
    its second, by the first frame that shows it red; and how far from
    eleven seconds End's press landed. End is pressed so that it lands at
    eleven seconds, as light 11 comes on and the box opens: the engine's
    driver takes its own while to press, measured on Start."""
    page = Page(str(folder), engine=engine)
    try:
        page.open()
        asked = page.now()
        start = pagedriver.pressed_at(page, lambda: page.click(FORM["start"]))
        pressing = start - asked
        pagedriver.sleep_until(page, start, ORACLE["mark"] - pressing / 1000)
        page.click(FORM["end"])
        pagedriver.sleep_until(page, start, 13.5)
        record = page.record()
        late = {}
        for light in ORACLE["switched"]:
            at = pagedriver.first_change_after(record, start + (light - 0.5) * 1000,
                                               pagedriver.bits([light]))
            late[light] = None if at is None else (at - 0.5) * 1000
        end = record["presses"][1] - start - ORACLE["mark"] * 1000
        return late, record["frames"], end
    finally:
        page.close()


def median_range(values):
    known = [value for value in values if value is not None]
    if not known:
        return "none"
    return f"{statistics.median(known):.3f} ({min(known):.3f}-{max(known):.3f})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("reference", type=pathlib.Path)
    parser.add_argument("--loads", type=int, default=3)
    parser.add_argument("--engines", nargs="+", default=sorted(pagedriver.ENGINES))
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

    print(f"seconds from asking for the page, median (range) of {arguments.loads} loads over "
          "HTTPS, the HTTP cache off, each in a new browser")
    for label, link in LINKS.items():
        game = [visits(arguments.page, "", link, True) for _ in range(arguments.loads)]
        reference = [visits(arguments.reference, "kormeth_reference.html", link, False)
                     for _ in range(arguments.loads)]
        print(f"  {label}")
        print(f"    Kormeth: first paint {median_range([v[0] for v in game])}, first frame "
              f"{median_range([v[1] for v in game])}, second visit's first frame "
              f"{median_range([v[2] for v in game])}")
        print(f"    empty Qt page: first paint {median_range([v[0] for v in reference])}, "
              f"first frame {median_range([v[1] for v in reference])}")

    print("light lateness (ms after its second, by the first frame that shows it red; "
          "End pressed at eleven seconds), one round in each engine")
    for engine in arguments.engines:
        late, frames, end = lateness(arguments.page, engine)
        shown = ", ".join(f"{light}: {'never' if ms is None else f'{ms:.1f}'}"
                          for light, ms in late.items())
        known = [ms for ms in late.values() if ms is not None]
        worst = f"; worst {max(known):.1f}" if known else ""
        print(f"  {engine:<9} {shown}{worst} ({frames} frames; End pressed at {end:+.0f} ms)")


if __name__ == "__main__":
    main()
