# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as its tests and benchmark drive it: the folder served on
127.0.0.1 on a free port, a browser engine that opens it, and the game
played through the engine's own mouse, key and touch input, judged from the
canvas's pixels, sampled on every animation frame, and from the page's DOM.
What differs between engines lives in the engine's class alone; a test
speaks to Page. The places, colours and schedule come from the tests' own
statement, tests/support/formpixels.h and gameoracle.h."""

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
# with its time and the frames drawn before it, and the time of every press.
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
        record.changes.push([now, lit, record.frames]);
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


class Server:
    """The folder on 127.0.0.1 on a free port, over HTTPS if asked (only
    then does Chromium take brotli), with a certificate of its own."""

    def __init__(self, folder, handler=Quiet, tls=False):
        self.http = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(handler, directory=folder))
        scheme = "http"
        if tls:
            self.certificate = tempfile.TemporaryDirectory()
            key = os.path.join(self.certificate.name, "key.pem")
            certificate = os.path.join(self.certificate.name, "certificate.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                            "-keyout", key, "-out", certificate, "-days", "1",
                            "-subj", "/CN=127.0.0.1"], check=True, capture_output=True)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate, key)
            self.http.socket = context.wrap_socket(self.http.socket, server_side=True)
            scheme = "https"
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        self.url = f"{scheme}://127.0.0.1:{self.http.server_address[1]}/"

    def close(self):
        self.http.shutdown()
        self.http.server_close()


class Chromium:
    """Debian's headless Chromium through its chromedriver; the input, the
    device's pixel ratio, the page's lifecycle and the network through the
    DevTools protocol, which reaches what WebDriver cannot."""

    name = "chromium"

    def __init__(self, viewport, language, ratio, tls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         f"--window-size={viewport[0]},{viewport[1]}", f"--lang={language}",
                         *(["--ignore-certificate-errors"] if tls else [])):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        if ratio != 1:
            self.cdp("Emulation.setDeviceMetricsOverride", width=viewport[0], height=viewport[1],
                     deviceScaleFactor=ratio, mobile=False)

    def quit(self):
        self.driver.quit()

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def click(self, x, y, count=1):
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=count)

    def drag(self, start, end):
        self.cdp("Input.dispatchMouseEvent", type="mousePressed", x=start[0], y=start[1],
                 button="left", clickCount=1)
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=end[0], y=end[1],
                 button="left")
        self.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=end[0], y=end[1],
                 button="left", clickCount=1)

    def tap(self, x, y):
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

    def hide(self):
        """The player turns to another tab, and the browser freezes the page
        there: no timer, no frame."""
        self.game = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.other = self.driver.current_window_handle
        self.driver.switch_to.window(self.game)
        self.cdp("Page.setWebLifecycleState", state="frozen")
        self.driver.switch_to.window(self.other)

    def show(self):
        self.driver.switch_to.window(self.game)
        self.cdp("Page.setWebLifecycleState", state="active")
        self.cdp("Page.bringToFront")

    def go_offline(self):
        """No network, and no HTTP cache to fall back on."""
        self.cdp("Network.enable")
        self.cdp("Network.setCacheDisabled", cacheDisabled=True)
        self.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)

    def errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


ENGINES = {engine.name: engine for engine in (Chromium,)}


class Page:
    """The page in one engine's browser, from the server's folder."""

    def __init__(self, folder, engine="chromium", language="zh-CN", ratio=1,
                 viewport=(1280, 800), tls=False, handler=Quiet):
        self.server = Server(folder, handler, tls)
        self.url = self.server.url
        try:
            self.engine = ENGINES[engine](viewport, language, ratio, tls)
        except BaseException:
            self.server.close()
            raise
        self.driver = self.engine.driver
        self.ratio = ratio

    def close(self):
        try:
            self.engine.quit()
        finally:
            self.server.close()

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def open(self):
        self.driver.get(self.url)
        self.wait_for("the game's window", self.painted, 30)
        self.script(SAMPLER)

    def reload(self):
        self.driver.refresh()
        self.wait_for("the game's window, reloaded", self.painted, 30)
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

    def click(self, point, count=1):
        self.engine.click(*point, count)

    def tap(self, point):
        self.engine.tap(*point)

    def key(self, name):
        self.engine.key(name)

    def record(self):
        return self.script("return window.kormethRecord")

    def now(self):
        """The page's own clock, in milliseconds, as the record keeps it."""
        return self.script("return performance.now()")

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

    def boxes_open(self):
        """How many message boxes the page shows, by their labels' elements."""
        self.accessible()
        return self.script("""
            return document.getElementById('qt-shadow-container').shadowRoot.querySelectorAll(
                '[id="QApplication.QMessageBox.qt_msgbox_label"]').length;""")

    def errors(self):
        return self.engine.errors()


def lit_at(record, start, seconds):
    """The lights lit (a bit set) seconds after start, from the changes seen."""
    lit = 0
    for at, value, _ in record["changes"]:
        if at <= start + seconds * 1000:
            lit = value
    return lit


def lit_in_frame(record, frame):
    """The lights lit (a bit set) in the page's frame of that number."""
    lit = 0
    for _, value, drawn_before in record["changes"]:
        if drawn_before <= frame:
            lit = value
    return lit


def bits(lights):
    value = 0
    for light in lights:
        value |= 1 << light
    return value


def first_change_after(record, start, to):
    for at, value, _ in record["changes"]:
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


def box_words(page):
    found = page.accessible()
    return {key: value for key, value in found.items() if "QMessageBox" in key}


def close_box(page, press=None):
    """Return, or `press`, closes the message box."""
    (press or (lambda: page.key("Enter")))()
    page.wait_for("the box to close", lambda: not box_words(page), 5)


def press_box_button(page):
    """Presses the box's button as a screen reader does, through its
    accessibility element."""
    page.accessible()
    page.script("""
        document.getElementById('qt-shadow-container').shadowRoot.querySelector(
            '[id="QApplication.QMessageBox.qt_msgbox_buttonbox.QPushButton"]').click();""")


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
    time.sleep(max(0, start / 1000 + seconds - page.now() / 1000))
