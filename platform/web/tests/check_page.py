#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page in Debian's headless Chromium, one check at a time:
    check_page.py CHECK PAGE_DIR [FACE_CHARACTERS]
The page's folder is served on 127.0.0.1 on a free port; the game is played
through the browser's own mouse, key and touch input, and judged from the
canvas's pixels, sampled on every animation frame, and from the page's DOM.
The places, colours and schedule come from the tests' own statement,
tests/support/formpixels.h and gameoracle.h."""

import functools
import http.server
import json
import math
import os
import pathlib
import ssl
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The modules it imports are the tree's: no bytecode is left beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tests" / "support"))
from formpixels import read_form, read_oracle  # noqa: E402

FORM = read_form()
ORACLE = read_oracle()

# The game's window as the page draws it: the canvas inside Qt's shadow root.
CANVAS = ("const canvas = document.getElementById('qt-shadow-container').shadowRoot"
          ".querySelector('canvas.qt-window-content');\n")

# Reads the twelve lights' centres on every frame, and keeps each change
# with its time, and the time of every press.
SAMPLER = CANVAS + """
const context = canvas.getContext('2d', {willReadFrequently: true});
const centres = %s;
const record = window.kormethRecord = {presses: [], handled: [], changes: [], frames: 0};
// A button acts when it is let go, so that is when a press counts; the page
// has handled it, and Qt acted on it, by the time a task queued then runs.
const press = event => {
    const index = record.presses.push(performance.now()) - 1;
    setTimeout(() => { record.handled[index] = performance.now(); }, 0);
};
for (const type of ['pointerup', 'touchend', 'keyup'])
    window.addEventListener(type, press, {capture: true});
let last = -1;
// Read once every callback of the frame has drawn: Qt draws the window in a
// frame callback of its own, which may come after this one.
const sample = now => setTimeout(() => read(now), 0);
const read = now => {
    const scale = canvas.width / canvas.getBoundingClientRect().width;
    let lit = 0;
    centres.forEach(([x, y], index) => {
        const [r, g, b] = context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data;
        if (((r << 16) | (g << 8) | b) === %d) lit |= 1 << (index + 1);
    });
    if (lit !== last) {
        record.changes.push([now, lit]);
        last = lit;
    }
    ++record.frames;
    requestAnimationFrame(sample);
};
requestAnimationFrame(sample);
""" % (json.dumps(FORM["centres"]), FORM["red"])


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves the folder as a web server set up for it would: the
    compressed copy of a file where the browser takes it."""

    def log_message(self, *arguments):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                body = open(path + suffix, "rb")  # noqa: SIM115 - the server closes it
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                return body
        return super().send_head()


class Plain(Quiet):
    """A server that knows nothing of the page: it sends every file as it
    is, and the .wasm as bytes of no known kind."""

    def send_head(self):
        return http.server.SimpleHTTPRequestHandler.send_head(self)

    def guess_type(self, path):
        return "application/octet-stream" if path.endswith(".wasm") else super().guess_type(path)


class Page:
    def __init__(self, folder, language="zh-CN", ratio=1, viewport=(1280, 800), tls=False,
                 server=Quiet):
        handler = functools.partial(server, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        scheme = "http"
        if tls:
            # Over HTTPS, as a page is put online: only then does Chromium
            # take brotli. A certificate of its own, which it is told to trust.
            self.certificate = tempfile.TemporaryDirectory()
            key = os.path.join(self.certificate.name, "key.pem")
            certificate = os.path.join(self.certificate.name, "certificate.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                            "-keyout", key, "-out", certificate, "-days", "1",
                            "-subj", "/CN=127.0.0.1"], check=True, capture_output=True)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate, key)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
            scheme = "https"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"{scheme}://127.0.0.1:{self.server.server_address[1]}/"
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         f"--window-size={viewport[0]},{viewport[1]}", f"--lang={language}",
                         *(["--ignore-certificate-errors"] if tls else [])):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.ratio = ratio
        if ratio != 1:
            self.cdp("Emulation.setDeviceMetricsOverride", width=viewport[0], height=viewport[1],
                     deviceScaleFactor=ratio, mobile=False)

    def close(self):
        self.driver.quit()
        self.server.shutdown()

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def open(self):
        self.driver.get(self.url)
        self.wait_for("the game's window", self.painted, 30)
        self.script(SAMPLER)

    def painted(self):
        """Whether the window shows its rings, as the form has them."""
        try:
            x, y = FORM["ring_tops"][ORACLE["silent"][0] - 1]
            return self.pixel(x, y) == FORM["blue"]
        except Exception:  # noqa: BLE001 - not there yet
            return False

    def pixel(self, x, y):
        """The colour at a client-area point, as 0xRRGGBB."""
        return self.script(CANVAS + """
            const scale = canvas.width / canvas.getBoundingClientRect().width;
            const [r, g, b] = canvas.getContext('2d').getImageData(
                Math.round(arguments[0] * scale), Math.round(arguments[1] * scale), 1, 1).data;
            return (r << 16) | (g << 8) | b;""", x, y)

    def canvas_box(self):
        """Where the window's canvas is and its size; None once it is gone."""
        return self.script(CANVAS + """
            if (!canvas) return null;
            const box = canvas.getBoundingClientRect();
            return [box.left, box.top, box.width, box.height, canvas.width, canvas.height];""")

    def wait_for(self, what, test, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = test()
            if found:
                return found
            time.sleep(0.02)
        raise AssertionError(f"never saw {what}")

    def click(self, point):
        x, y = point
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=1)

    def tap(self, point):
        x, y = point
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name):
        codes = {" ": ("Space", 32), "Enter": ("Enter", 13), "Tab": ("Tab", 9),
                 "Escape": ("Escape", 27)}
        code, number = codes[name]
        text = {" ": " ", "Enter": "\r"}.get(name)
        self.cdp("Input.dispatchKeyEvent", type="keyDown", key=name, code=code,
                 windowsVirtualKeyCode=number, **({"text": text} if text else {}))
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=name, code=code,
                 windowsVirtualKeyCode=number)

    def record(self):
        return self.script("return window.kormethRecord")

    def accessible(self):
        """The page's accessibility elements by Qt's object path, with their
        words; Qt makes them once its screen reader button is pressed."""
        return self.script("""
            const root = document.getElementById('qt-shadow-container').shadowRoot;
            const enable = root.querySelector('button.hidden-visually-read-by-screen-reader');
            if (enable) enable.click();
            const found = {};
            // Qt writes a line edit's words as its element's content.
            for (const element of root.querySelectorAll('.qt-window-a11y-container [id]'))
                found[element.id] = element.tagName === 'INPUT'
                    ? element.value || element.textContent : element.textContent;
            return found;""")

    def errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def lit_at(record, start, seconds):
    """The lights lit (a bit set) seconds after start, from the changes seen."""
    lit = 0
    for at, value in record["changes"]:
        if at <= start + seconds * 1000:
            lit = value
    return lit


def bits(lights):
    value = 0
    for light in lights:
        value |= 1 << light
    return value


def first_change_after(record, start, to):
    for at, value in record["changes"]:
        if at >= start and value == to:
            return (at - start) / 1000
    return None


def check_schedule(record, start, until, since=0):
    """Each second's lights, judged well inside each second: as the oracle
    says, light n alone lit through second n if it is switched, else none."""
    for second in range(since, until):
        for inside in (0.25, 0.75):
            lit = lit_at(record, start, second + inside)
            expected = bits([second]) if second in ORACLE["switched"] else 0
            assert lit == expected, (f"{second + inside} s after Start: lights "
                                     f"{lit:#x}, not {expected:#x}")


def pressed_at(page, press):
    """Presses a button as `press` does, and returns the press's page time."""
    before = len(page.record()["presses"])
    press()
    page.wait_for("the press", lambda: len(page.record()["presses"]) > before)
    return page.record()["presses"][before]


def light_1_after(page, press):
    """Presses Start as `press` does and waits for light 1; returns the
    press's page time and how many seconds later light 1 came on."""
    start = pressed_at(page, press)
    return start, page.wait_for(
        "light 1", lambda: first_change_after(page.record(), start, bits([1])), 5)


def close_box(page):
    """Return closes the message box."""
    page.key("Enter")
    page.wait_for("the box to close", lambda: not box_words(page), 5)


def ink_in_text_box(page):
    """How many dark pixels the result box shows: none while it is empty."""
    x, y, width, height = FORM["text"]
    return page.script(CANVAS + """
        const scale = canvas.width / canvas.getBoundingClientRect().width;
        const data = canvas.getContext('2d').getImageData(arguments[0] * scale,
            arguments[1] * scale, arguments[2] * scale, arguments[3] * scale).data;
        let dark = 0;
        for (let i = 0; i < data.length; i += 4)
            if (data[i] < 128 && data[i + 1] < 128 && data[i + 2] < 128) ++dark;
        return dark;""", x, y, width, height)


def result_error(page):
    """The error the result line shows, in seconds. Qt's page passes the
    line's words to the DOM only when it takes the focus: it is clicked."""
    x, y, width, height = FORM["text"]
    page.accessible()
    page.click((x + width // 2, y + height // 2))
    line = page.wait_for("the result line's words", lambda: page.accessible().get(
        "QApplication.Form1.Text1"), 5)
    prefix, suffix = ORACLE["result_prefix"], ORACLE["result_suffix"]
    assert line.startswith(prefix) and line.endswith(suffix), f"the result line reads {line!r}"
    return float(line[len(prefix):-len(suffix)])


def check_error(page, start, end, error):
    """The error shown is End's press less Start's, less the mark's eleven
    seconds, as the page's own clock saw the two presses: the game reads its
    clock somewhere between a press and the end of its handling (a button
    repaints itself before it reports the click), and its single-precision
    readings of the time of day round away a step of the float at this hour
    for each of the readings and the mark."""
    record = page.record()
    start_handled = record["handled"][record["presses"].index(start)]
    end_handled = record["handled"][record["presses"].index(end)]
    earliest = (end - start_handled) / 1000 - ORACLE["mark"]
    latest = (end_handled - start) / 1000 - ORACLE["mark"]
    time_of_day = page.script(
        "const now = new Date(); return (now - new Date(now).setHours(0, 0, 0, 0)) / 1000")
    rounding = 2 * 2.0 ** (math.floor(math.log2(max(time_of_day, 1))) - 23)
    assert earliest - rounding <= error <= latest + rounding, (
        f"the error reads {error}, not between {earliest:.4f} and {latest:.4f} "
        f"(and {rounding * 1000:.1f} ms of rounding)")
    return f"error {error} s, the presses' {(end - start) / 1000 - ORACLE['mark']:.4f} s"


def sleep_until(page, start, seconds):
    time.sleep(max(0, start / 1000 + seconds - page.script("return performance.now()") / 1000))


def box_words(page):
    found = page.accessible()
    return {key: value for key, value in found.items() if "QMessageBox" in key}


def play_a_round(page, press_start):
    """Start, the schedule, End at eleven seconds, the box with lights 11 and
    12 coming on behind it, Return to close it."""
    start, light_1 = light_1_after(page, press_start)
    assert 1.0 <= light_1 < 1.5, f"light 1 red {light_1:.3f} s after Start"
    sleep_until(page, start, ORACLE["mark"])
    assert ink_in_text_box(page) == 0, "the result box is not empty during a run"
    end = pressed_at(page, lambda: page.click(FORM["end"]))
    line = page.wait_for("the result line", lambda: ink_in_text_box(page), 5)
    words = page.wait_for("the message box", lambda: box_words(page), 5)
    assert words.get("QApplication.QMessageBox.qt_msgbox_label") == " any key to continue", words
    sleep_until(page, start, 13.6)
    record = page.record()
    assert box_words(page), "the box closed by itself"
    check_schedule(record, start, 14)
    close_box(page)
    error = check_error(page, start, end, result_error(page))
    return f"{line} dark pixels in the result box, {error}; the box and lights 11 and 12 behind it"


def check_layout(folder, ratio):
    page = Page(folder, ratio=ratio)
    try:
        page.open()
        left, top, width, height, pixels_wide, pixels_high = page.canvas_box()
        assert (left, top) == (0, 0), f"the window starts at {left}, {top}"
        assert round(pixels_wide / width) == ratio, f"{pixels_wide} pixels over {width}"
        expected = []
        for light in range(1, 13):
            expected.append((f"Shape{light} centre", FORM["centres"][light - 1], FORM["white"]))
            if light in ORACLE["silent"]:
                expected.append((f"Shape{light} ring", FORM["ring_tops"][light - 1], FORM["blue"]))
        for index, middle in enumerate(FORM["lines"], 1):
            expected.append((f"Line{index} middle", middle, FORM["black"]))
            expected.append((f"Line{index} above", (middle[0], middle[1] - 2), FORM["white"]))
        seen = [(name, point, colour, page.pixel(*point)) for name, point, colour in expected]
        wrong = [f"{name} at {point}: {shown:06x}, not {colour:06x}"
                 for name, point, colour, shown in seen if shown != colour]
        assert not wrong, "; ".join(wrong)
        print(f"{len(expected)} pixels in place at device pixel ratio {ratio}, "
              f"canvas {pixels_wide}x{pixels_high}")
        return page
    except BaseException:
        page.close()
        raise


def main():
    check, folder = sys.argv[1], sys.argv[2]
    if check in ("layout", "layout-2x"):
        page = check_layout(folder, 2 if check == "layout-2x" else 1)
    elif check == "small":
        page = Page(folder, viewport=(800, 480))
        page.open()
    elif check == "plain":
        page = Page(folder, server=Plain)
        page.open()
    else:
        language = {"words-en": "en"}.get(check, "zh-CN")
        page = Page(folder, language=language)
        page.open()
    try:
        if check == "round":
            print("first round:", play_a_round(page, lambda: page.click(FORM["start"])))
            print("second round:", play_a_round(page, lambda: page.click(FORM["start"])))
        elif check == "hidden":
            # The player turns to another tab two seconds into the run, and
            # the browser freezes the page: no timer, no frame, until the
            # player comes back just before the mark.
            start = pressed_at(page, lambda: page.click(FORM["start"]))
            game = page.driver.current_window_handle
            sleep_until(page, start, 2.2)
            page.driver.switch_to.new_window("tab")
            other = page.driver.current_window_handle
            page.driver.switch_to.window(game)
            page.cdp("Page.setWebLifecycleState", state="frozen")
            frames = page.record()["frames"]
            page.driver.switch_to.window(other)
            time.sleep(8.2)
            page.driver.switch_to.window(game)
            page.cdp("Page.setWebLifecycleState", state="active")
            page.cdp("Page.bringToFront")
            drawn = page.record()["frames"] - frames
            assert drawn < 30, f"{drawn} frames were drawn while the page was frozen"
            sleep_until(page, start, ORACLE["mark"] + 0.3)
            end = pressed_at(page, lambda: page.click(FORM["end"]))
            page.wait_for("the message box", lambda: box_words(page), 5)
            sleep_until(page, start, 13.6)
            record = page.record()
            assert lit_at(record, start, 10.9) == 0, "a light of the first seconds stayed lit"
            check_schedule(record, start, 13, since=ORACLE["mark"])
            close_box(page)
            print("frozen from 2.2 s to 10.4 s:", check_error(page, start, end, result_error(page)))
        elif check == "keyboard":
            # Start has the focus when the page opens; Space presses it, and
            # Tab moves on to End.
            light_1_after(page, lambda: page.key(" "))
            page.key("Tab")
            page.key(" ")
            page.wait_for("the message box", lambda: box_words(page), 5)
            close_box(page)
            print("Space pressed Start, Tab and Space pressed End, Return closed the box")
        elif check == "plain":
            light_1_after(page, lambda: page.click(FORM["start"]))
            print("served plain, the .wasm as application/octet-stream: it plays")
        elif check == "touch":
            at = light_1_after(page, lambda: page.tap(FORM["start"]))[1]
            print(f"a tap on Start lit light 1 {at:.3f} s later")
        elif check in ("words-zh", "words-en"):
            ok = {"words-zh": "确定", "words-en": "OK"}[check]
            page.click(FORM["end"])
            words = page.wait_for("the message box", lambda: box_words(page), 5)
            button = words.get("QApplication.QMessageBox.qt_msgbox_buttonbox.QPushButton", "")
            assert button.replace("&", "") == ok, f"the box's button reads {button!r}, not {ok}"
            print(f"the box's button reads {button!r}")
            # Every word the page shows, and the result line, which Qt passes
            # to the DOM only once it has the focus, can be written in the
            # page's own face.
            shown = "".join(page.accessible().values())
            shown += ORACLE["result_prefix"] + ORACLE["result_suffix"] + "-0123456789."
            face = pathlib.Path(sys.argv[3]).read_text(encoding="utf-8")
            missing = sorted(set(shown) - set(face) - {"\n"})
            assert not missing, f"the page's face lacks {''.join(missing)!r}"
            print(f"the page's face writes all {len(set(shown))} characters it shows")
        elif check == "offline":
            page.wait_for("the service worker", lambda: page.script(
                "return navigator.serviceWorker.controller !== null"), 10)
            page.cdp("Network.enable")
            page.cdp("Network.setCacheDisabled", cacheDisabled=True)
            page.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
            page.driver.refresh()
            page.wait_for("the game's window, offline", page.painted, 30)
            page.script(SAMPLER)
            light_1_after(page, lambda: page.click(FORM["start"]))
            print("reloaded offline with the HTTP cache off, and played")
        elif check == "frame":
            before = page.canvas_box()
            width, height = before[2], before[3]
            # Where a frame would be: the edges and corners, the buttons at
            # the right of a title bar, a double click on it and a drag.
            for point in ((1, 1), (width // 2, 1), (width - 2, 1), (1, height // 2),
                          (width - 2, height - 2), (width // 2, height - 2),
                          *((width - offset, 12) for offset in range(8, 80, 6))):
                page.click(point)
            for count in (1, 2):
                for kind in ("mousePressed", "mouseReleased"):
                    page.cdp("Input.dispatchMouseEvent", type=kind, x=width // 2, y=12,
                             button="left", clickCount=count)
            page.cdp("Input.dispatchMouseEvent", type="mousePressed", x=width // 2, y=12,
                     button="left", clickCount=1)
            page.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=width // 2 - 200, y=200,
                     button="left")
            page.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=width // 2 - 200, y=200,
                     button="left", clickCount=1)
            after = page.canvas_box()
            assert after == before, f"the window at {before} is now {after or 'gone'}"
            light_1_after(page, lambda: page.click(FORM["start"]))
            print("clicks and a drag on the window's edges left it as it was; it plays")
        elif check == "small":
            # A viewport smaller than the window: the window keeps its size
            # and the page scrolls, as a small screen cuts a desktop window.
            left, top, width, height = page.canvas_box()[:4]
            designed = FORM["size"]
            assert (width, height) == designed, f"the window is {width}x{height} in a small page"
            inner = page.script("return [innerWidth, innerHeight]")
            page.script("window.scrollTo(arguments[0], arguments[1])",
                        FORM["start"][0] - inner[0] // 2, FORM["start"][1] - inner[1] // 2)
            scrolled = page.script("return [scrollX, scrollY]")
            assert scrolled != [0, 0], "the page does not scroll"
            light_1_after(page, lambda: page.click((FORM["start"][0] - scrolled[0],
                                                    FORM["start"][1] - scrolled[1])))
            print(f"in a {inner[0]}x{inner[1]} viewport the window keeps {width}x{height}; "
                  f"scrolled by {scrolled}, Start plays")
        elif check not in ("layout", "layout-2x"):
            raise SystemExit(f"no such check: {check}")
        errors = page.errors()
        assert not errors, f"the page logged errors: {errors}"
    finally:
        page.close()


if __name__ == "__main__":
    main()
