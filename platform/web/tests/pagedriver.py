# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as its tests and benchmark drive it: the folder served on
127.0.0.1 on a free port, a browser engine that opens it, and the game
played through the engine's own mouse, key and touch input, judged from the
canvas's pixels, read each time the game draws, and from the page's DOM.
What differs between engines lives in the engine's class alone; a test
speaks to Page. The places, colours and schedule come from the tests' own
statement, tests/support/formpixels.h and gameoracle.h."""

import functools
import http.server
import io
import json
import math
import os
import pathlib
import re
import signal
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
CANVAS = ("const canvas = document.getElementById('qt-shadow-container')?.shadowRoot"
          "?.querySelector('canvas.qt-window-content');\n")
# Qt's shadow root, where its windows and their accessibility elements are.
QT_ROOT = "const root = document.getElementById('qt-shadow-container').shadowRoot;\n"

# Reads the twelve lights' centres (in the page's pixels, given) each time
# the game draws, and keeps each change with its time and the frames drawn
# before it, and the time of every press.
SAMPLER = CANVAS + """
const context = canvas.getContext('2d', {willReadFrequently: true});
const centres = arguments[0];
const record = window.kormethRecord = {presses: [], changes: [], frames: 0};
// A button acts when it is let go, so that is when a press counts: at the
// moment the browser gave the release, which every listener sees alike,
// however late the page runs it.
const press = event => record.presses.push(event.timeStamp);
for (const type of ['pointerup', 'touchend', 'keyup'])
    window.addEventListener(type, press, {capture: true});
let last = -1;
// The centres are read in one piece of the canvas: each read costs Firefox
// dearly.
const read = () => {
    const now = performance.now();
    const scale = canvas.width / canvas.getBoundingClientRect().width;
    const points = centres.map(([x, y]) => [Math.round(x * scale), Math.round(y * scale)]);
    const left = Math.min(...points.map(([x]) => x)), top = Math.min(...points.map(([, y]) => y));
    const width = Math.max(...points.map(([x]) => x)) - left + 1;
    const height = Math.max(...points.map(([, y]) => y)) - top + 1;
    const data = context.getImageData(left, top, width, height).data;
    let lit = 0;
    points.forEach(([x, y], index) => {
        const at = 4 * ((y - top) * width + x - left);
        if (((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]) === arguments[1])
            lit |= 1 << (index + 1);
    });
    if (lit !== last) {
        record.changes.push([now, lit, record.frames]);
        last = lit;
    }
};
// Qt draws the window into its canvas in a frame callback of its own: each
// drawing is read as it lands, and so timed by the frame that shows it, not
// by when a later task of the page's gets to look. Until a sampler of new
// centres takes over.
const draw = context.putImageData;
context.putImageData = function (...parts) {
    draw.apply(this, parts);
    if (window.kormethRecord === record)
        read();
};
const count = () => {
    ++record.frames;
    if (window.kormethRecord === record)
        requestAnimationFrame(count);
};
read();
requestAnimationFrame(count);
"""


def wait_for(what, test, seconds=10, shown=None):
    """What `test` found, once it finds anything; `shown` tells what the
    page showed instead, if it never does."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = test()
        if found:
            return found
        time.sleep(0.02)
    raise AssertionError(f"never saw {what}" + (f"; the page shows {shown()}" if shown else ""))


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves the folder as a web server set up for it would: the
    compressed copy of a file where the browser takes it, and every file
    asked for again on each visit. The server's troubles with the game's
    code (Server.trouble) come here."""

    cache_control = "no-cache"

    def log_message(self, *arguments):
        pass

    def end_headers(self):
        if self.cache_control:
            self.send_header("Cache-Control", self.cache_control)
        super().end_headers()

    def send_head(self):
        return self.page_script_head() or self.compressed_head() or super().send_head()

    def page_script_head(self):
        """The page with the test's scripts first, or one of them; None for
        any other file, or with no script."""
        scripts = self.server.page_scripts
        path = self.path.split("?")[0]
        if scripts and path in ("/", "/index.html"):
            # Sent as the page itself would be, with its time.
            page = pathlib.Path(self.directory, "index.html")
            return self.send_bytes(self.with_page_scripts(page), "text/html",
                                   self.date_time_string(page.stat().st_mtime))
        for index, script in enumerate(scripts):
            if path == f"/{PAGE_SCRIPT_NAME}{index}.js":
                return self.send_bytes(script.encode(), "text/javascript")
        return None

    def compressed_head(self):
        """The compressed copy of the file, where the browser takes it."""
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if (encoding in accepted and os.path.isfile(path + suffix)
                    and not self.troubled()):
                body = open(path + suffix, "rb")  # noqa: SIM115 - the server closes it
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                return body
        return None

    def troubled(self):
        return self.server.code_trouble if self.path.endswith(".wasm") else None

    def copyfile(self, source, output):
        trouble = self.troubled()
        if not trouble:
            try:
                return super().copyfile(source, output)
            except (ConnectionError, ssl.SSLError):
                # The browser is gone, or has all it wanted.
                return None
        code = source.read()
        half = len(code) // 2
        if trouble == "spoilt":
            output.write(code[:8] + b"\xff" * (len(code) - 8))
            return None
        output.write(code[:half])
        output.flush()
        if trouble == "cut":
            return None
        self.server.code_released.wait(60)
        return output.write(code[half:])

    def with_page_scripts(self, page):
        page = page.read_text(encoding="utf-8")
        if self.server.stall_seconds:
            page = re.sub(r'data-stall-seconds="\d+"',
                          f'data-stall-seconds="{self.server.stall_seconds}"', page)
        tags = "".join(f'\n<script src="{PAGE_SCRIPT_NAME}{index}.js"></script>'
                       for index in range(len(self.server.page_scripts)))
        return page.replace("<head>", "<head>" + tags, 1).encode()

    def send_bytes(self, body, kind, modified=None):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if modified:
            self.send_header("Last-Modified", modified)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


class Plain(Quiet):
    """A server that knows nothing of the page: it sends every file as it
    is, and the .wasm as bytes of no known kind."""

    def compressed_head(self):
        return None

    def guess_type(self, path):
        return "application/octet-stream" if path.endswith(".wasm") else super().guess_type(path)


class Static(Quiet):
    """A plain static server, as many hosts are: each file with its
    Last-Modified and no word on how long a browser may keep it."""

    cache_control = None


class Server:
    """The folder on 127.0.0.1 on a free port, over HTTPS if asked (only
    then does Chromium take brotli), with a certificate of its own; the
    scripts given go first in the page."""

    def __init__(self, folder, handler=Quiet, tls=False, page_scripts=()):
        self.http = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(handler, directory=folder))
        self.http.page_scripts = list(page_scripts)
        self.http.code_trouble = None
        self.http.code_released = threading.Event()
        self.http.stall_seconds = None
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

    def trouble(self, kind):
        """How the game's code is sent, from its next request on: None as it
        is; "held", its first half, then the rest once released; "cut", its
        first half and no more; "spoilt", whole, but not WebAssembly."""
        self.http.code_trouble = kind

    def release(self):
        self.http.code_released.set()

    def stall_after(self, seconds):
        """How long the page waits for more of its code, from the next
        visit on, where its own stall time would keep a test waiting."""
        self.http.stall_seconds = seconds

    def close(self):
        self.http.code_released.set()
        self.http.shutdown()
        self.http.server_close()


def process_stat(pid):
    """A process's state, parent and start time, from the kernel's words."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stat:
            fields = stat.read().rpartition(")")[2].split()
    except OSError:
        return None
    return fields[0], int(fields[1]), fields[19]


def process_tree(root):
    """The process `root` and all it started, and they, each by its number
    and its start time: a number used again later is another process."""
    children = {}
    for pid in map(int, filter(str.isdigit, os.listdir("/proc"))):
        if stat := process_stat(pid):
            children.setdefault(stat[1], []).append((pid, stat[2]))
    found, parents = set(), [root]
    if stat := process_stat(root):
        found.add((root, stat[2]))
    while parents:
        for child in children.get(parents.pop(), []):
            found.add(child)
            parents.append(child[0])
    return found


def running(processes):
    return [(pid, started) for pid, started in processes
            if (stat := process_stat(pid)) and stat[2] == started and stat[0] != "Z"]


def end_processes(processes, seconds=10):
    """Waits for each of `processes`, a browser's as it quit, to end, and
    kills those left after `seconds`. A browser's driver waits for the
    browser's first process alone, and one it started may outlive it, its
    parent gone, and write in the browser's folder once that is removed,
    making it again."""
    deadline = time.monotonic() + seconds
    while (left := running(processes)) and time.monotonic() < deadline:
        time.sleep(0.05)
    for pid, _ in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    wait_for("the browser's processes to end", lambda: not running(processes), 5,
             shown=lambda: running(processes))


class Engine:
    """What every engine has: the features it lacks, each with the reason,
    and the scripts it needs first in the page."""

    lacks_features = {}
    page_scripts = ()

    def lacks(self, feature):
        return self.lacks_features.get(feature)


class WebDriverEngine(Engine):
    """An engine driven through Selenium's WebDriver client."""

    def navigate(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def quit(self):
        """Quits the browser, waits for all its processes, then removes what
        the engine made for it (`clean_up`)."""
        processes = process_tree(self.driver.service.process.pid)
        try:
            self.driver.quit()
        finally:
            try:
                end_processes(processes)
            finally:
                self.clean_up()


class Chromium(WebDriverEngine):
    """Debian's headless Chromium through its chromedriver; the input, the
    device's pixel ratio, the page's lifecycle and the network through the
    DevTools protocol, which reaches what WebDriver cannot."""

    name = "chromium"

    def __init__(self, viewport, language, ratio, tls, mobile):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # Chromium will not start its sandbox as root, as CI runs the tests.
        as_root = hasattr(os, "geteuid") and os.geteuid() == 0
        for argument in ("--headless=new", "--disable-gpu",
                         f"--window-size={viewport[0]},{viewport[1]}", f"--lang={language}",
                         # No name is looked up: it connects nowhere but here.
                         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                         *(["--no-sandbox"] if as_root else []),
                         *(["--ignore-certificate-errors"] if tls else [])):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # Back from a load once the page is parsed: the game's code it asks
        # for at once is waited for by the test, which may hold it.
        options.page_load_strategy = "eager"
        # Its profile and its socket's folder, which it leaves behind, go
        # into a folder of its own, removed with it.
        self.temporary = tempfile.TemporaryDirectory()
        try:
            self.driver = webdriver.Chrome(service=Service(
                "/usr/bin/chromedriver", env={**os.environ, "TMPDIR": self.temporary.name}),
                options=options)
        except BaseException:
            self.temporary.cleanup()
            raise
        self.ratio, self.mobile = ratio, mobile
        self.resize(viewport)
        if mobile:
            self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def resize(self, viewport):
        """The viewport itself is that size, as a phone's or a tablet's is."""
        self.cdp("Emulation.setDeviceMetricsOverride", width=viewport[0], height=viewport[1],
                 deviceScaleFactor=self.ratio, mobile=self.mobile)

    def clean_up(self):
        self.temporary.cleanup()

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

    def errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def accessibility_tree(self):
        """What a screen reader is given: each node the page exposes, as its
        role, name, description and live setting."""
        nodes = self.cdp("Accessibility.getFullAXTree")["nodes"]
        return [{"role": node.get("role", {}).get("value"),
                 "name": node.get("name", {}).get("value"),
                 "description": node.get("description", {}).get("value"),
                 **{item["name"]: item["value"].get("value")
                    for item in node.get("properties", []) if item["name"] == "live"}}
                for node in nodes if not node.get("ignored")]


# Firefox's own services call home: every one that would is turned off, and
# whatever is left goes to a proxy on this machine that answers nothing.
FIREFOX_PREFERENCES = {
    "network.proxy.type": 1,
    **{f"network.proxy.{kind}": "127.0.0.1" for kind in ("http", "ssl", "socks")},
    **{f"network.proxy.{kind}_port": 9 for kind in ("http", "ssl", "socks")},
    "network.proxy.no_proxies_on": "127.0.0.1, localhost",
    "network.trr.mode": 5,
    "network.dns.disablePrefetch": True,
    "network.predictor.enabled": False,
    "network.http.speculative-parallel-limit": 0,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    # Taken only in a test run (below): then Firefox fetches no settings at
    # start, nor leaves their half-made download in TMPDIR when stopped.
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "data:,",
    "browser.ping-centre.telemetry": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "browser.search.update": False,
    "browser.region.update.enabled": False,
    "browser.region.network.url": "",
    "geo.provider.network.url": "",
    "media.gmp-manager.url": "data:,",
    "security.OCSP.enabled": 0,
    "browser.newtabpage.enabled": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.shell.checkDefaultBrowser": False,
}

# The keys' WebDriver values.
WEBDRIVER_KEYS = {" ": " ", "Enter": "\ue007", "Tab": "\ue004", "Escape": "\ue00c"}


def bidi_value(value):
    """A Python value as a WebDriver BiDi local value."""
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [bidi_value(item) for item in value]}
    if value is None:
        return {"type": "null"}
    raise TypeError(f"no BiDi value for {value!r}")


def python_value(remote):
    """A WebDriver BiDi remote value as Python's."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("string", "boolean"):
        return value
    if kind == "number":
        return {"NaN": math.nan, "-0": -0.0, "Infinity": math.inf,
                "-Infinity": -math.inf}.get(value, value) if isinstance(value, str) else value
    if kind == "array":
        return [python_value(item) for item in value]
    if kind == "object":
        return {key if isinstance(key, str) else python_value(key): python_value(item)
                for key, item in value}
    return None


class Firefox(Engine):
    """Debian's Firefox ESR, headless, driven over WebDriver BiDi, which it
    speaks itself: no driver between."""

    name = "firefox"
    lacks_features = {"freeze": "Firefox's WebDriver BiDi has no way to freeze a page as a "
                                "background tab is frozen",
                      "accessibility tree": "Firefox's WebDriver BiDi has no way to read the "
                                            "page's accessibility tree"}

    def __init__(self, viewport, language, ratio, tls, mobile):
        import websocket

        self.profile = tempfile.TemporaryDirectory()
        preferences = {**FIREFOX_PREFERENCES, "intl.accept_languages": language,
                       "intl.locale.requested": language}
        with open(os.path.join(self.profile.name, "user.js"), "w", encoding="utf-8") as file:
            for name, value in preferences.items():
                file.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(os.path.join(self.profile.name, "firefox.log"), "w+b")  # noqa: SIM115
        # A test run, as Firefox's own are: it connects nowhere but this machine.
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--headless", "--no-remote", "--profile", self.profile.name,
             "--remote-debugging-port=0", "about:blank"],
            env={**os.environ, "MOZ_DISABLE_NONLOCAL_CONNECTIONS": "1"},
            stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            address = self.listening_at()
            # An Origin header is refused: only a local client, not a page, may drive it.
            self.socket = websocket.create_connection(address + "/session", timeout=60,
                                                      suppress_origin=True)
            self.next_id = 0
            self.events = []
            self.send("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": tls}})
            self.send("session.subscribe", events=["log.entryAdded"])
            self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
            self.ratio = ratio
            self.resize(viewport)
        except BaseException:
            self.quit()
            raise

    def resize(self, viewport):
        self.send("browsingContext.setViewport", context=self.context,
                  viewport={"width": viewport[0], "height": viewport[1]},
                  devicePixelRatio=self.ratio)

    def listening_at(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            self.log.seek(0)
            for line in self.log.read().decode(errors="replace").splitlines():
                if line.startswith("WebDriver BiDi listening on "):
                    return line.split()[-1]
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.log.seek(0)
        raise RuntimeError("Firefox did not start WebDriver BiDi:\n"
                           + self.log.read().decode(errors="replace")[-2000:])

    def send(self, method, **parameters):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": parameters}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]
            if message.get("method"):
                self.events.append(message)

    def quit(self):
        processes = process_tree(self.process.pid)
        try:
            if getattr(self, "socket", None):
                try:
                    self.send("session.end")
                except Exception:  # noqa: BLE001 - it may be gone already
                    pass
                self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.log.close()
            try:
                end_processes(processes)
            finally:
                self.profile.cleanup()

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="interactive")

    def reload(self):
        self.send("browsingContext.reload", context=self.context, wait="interactive")

    def script(self, text, *arguments):
        result = self.send("script.callFunction", functionDeclaration=f"function() {{{text}\n}}",
                           arguments=[bidi_value(argument) for argument in arguments],
                           target={"context": self.context}, awaitPromise=True)
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError(f"the page's script failed: {details.get('text')}")
        return python_value(result["result"])

    def pointer(self, kind, *steps):
        self.send("input.performActions", context=self.context, actions=[
            {"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
             "actions": list(steps)}])

    def click(self, x, y, count=1):
        presses = [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self.pointer("mouse", {"type": "pointerMove", "x": int(x), "y": int(y)}, *presses * count)

    def drag(self, start, end):
        self.pointer("mouse", {"type": "pointerMove", "x": int(start[0]), "y": int(start[1])},
                     {"type": "pointerDown", "button": 0},
                     {"type": "pointerMove", "x": int(end[0]), "y": int(end[1]), "duration": 100},
                     {"type": "pointerUp", "button": 0})

    def tap(self, x, y):
        self.pointer("touch", {"type": "pointerMove", "x": int(x), "y": int(y)},
                     {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0})

    def key(self, name):
        value = WEBDRIVER_KEYS[name]
        self.send("input.performActions", context=self.context, actions=[
            {"type": "key", "id": "keyboard",
             "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

    def errors(self):
        return [event["params"] for event in self.events
                if event["method"] == "log.entryAdded" and event["params"].get("level") == "error"]


def name_functions(text, symbols):
    """The text of an error from the page with each function of the game's
    WebAssembly its stack names by number named too, from the build's map
    of them; the text as it is without one."""
    if not symbols or not os.path.isfile(symbols):
        return text
    names = {}
    with open(symbols, encoding="utf-8") as lines:
        for line in lines:
            number, _, name = line.rstrip("\n").partition(":")
            names[number] = name
    return re.sub(r"wasm-function\[(\d+)\]",
                  lambda found: f"{found.group(0)} {names.get(found.group(1), '?')}", text)


class Xvfb:
    """An X server of its own on a display it picks itself, so that any
    number can start at once."""

    def __init__(self, size=(1600, 1200)):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size[0]}x{size[1]}x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def close(self):
        self.process.terminate()
        self.process.wait()


# The test's scripts the server puts first in the page are named so.
PAGE_SCRIPT_NAME = "kormeth-test-"

# What the page's policy refused, in every engine; kept across loads.
POLICY_WATCH = """'use strict';
document.addEventListener('securitypolicyviolation', event => {
    const kept = JSON.parse(sessionStorage.getItem('kormethRefused') || '[]');
    kept.push(`${event.effectiveDirective} refused ${event.blockedURI || 'inline'} at ` +
              `${event.sourceFile}:${event.lineNumber}`);
    sessionStorage.setItem('kormethRefused', JSON.stringify(kept));
});
"""

# Page errors, for an engine that reports none of its own over WebDriver.
ERROR_COLLECTOR = """'use strict';
(() => {
    const kept = JSON.parse(sessionStorage.getItem('kormethErrors') || '[]');
    const keep = text => {
        kept.push(String(text));
        sessionStorage.setItem('kormethErrors', JSON.stringify(kept));
    };
    // With the error's stack, where it has one: where a fault in the game's
    // code lies.
    const described = (text, error) =>
        [text, error instanceof Error && error.stack].filter(Boolean).join('\\n');
    window.addEventListener('error', event =>
        keep(described(event.message || event.type, event.error)), true);
    window.addEventListener('unhandledrejection', event =>
        keep(described(String(event.reason), event.reason)));
    const error = console.error;
    console.error = (...parts) => {
        keep(parts.map(part => described(String(part), part)).join(' '));
        error.apply(console, parts);
    };
})();
"""


def compiled_locales(locale):
    """A folder for LOCPATH that holds `locale` compiled, made once for the
    C library's version and kept in the user's cache: compiling one takes
    some 2 s of a core, each time a browser starts."""
    cache = pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache")
    folder = cache / "kormeth" / f"locales-{os.confstr('CS_GNU_LIBC_VERSION').replace(' ', '-')}"
    if not (folder / locale).is_dir():
        folder.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory(dir=folder) as work:
            subprocess.run(["localedef", "-i", locale.split(".")[0], "-f", "UTF-8",
                            os.path.join(work, locale)], check=True, capture_output=True)
            # Whole or not at all, whichever browser of several makes it first.
            try:
                os.rename(os.path.join(work, locale), folder / locale)
            except OSError:
                if not (folder / locale).is_dir():
                    raise
    return str(folder)


class WebKit(WebDriverEngine):
    """WebKitGTK, the engine of Safari and of every browser on an iPhone, in
    its MiniBrowser, through Debian's WebKitWebDriver, on an X server of its
    own."""

    name = "webkit"
    lacks_features = {"freeze": "WebKitWebDriver has no way to freeze a page as a background "
                                "tab is frozen",
                      "accessibility tree": "WebKitWebDriver has no way to read the page's "
                                            "accessibility tree"}
    browser = "/usr/lib/{}/webkit2gtk-4.1/MiniBrowser"
    page_scripts = (ERROR_COLLECTOR,)

    def __init__(self, viewport, language, ratio, tls, mobile):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options

        locale = language.replace("-", "_") + ("_US" if "-" not in language else "") + ".UTF-8"
        locales = compiled_locales(locale)
        self.screen = Xvfb()
        # The browser takes its language from the C library's locale, which
        # is made for it, so the system's own need not have it; its scale and
        # its display from its environment, which the driver passes on; and
        # its tool bar's look from GTK's style sheet, which here lets the
        # bar's widgets shrink: they kept the window 447 px wide at least,
        # wider than a phone's page. It paints on the CPU, canvases too: the
        # X server has no GPU, and on Mesa's software GL WebKit's painting
        # threads now and then crashed the page's process, and so did 2.52's
        # accelerated canvas, compiling Skia's shaders for the window's image.
        self.config = tempfile.TemporaryDirectory()
        gtk = os.path.join(self.config.name, "gtk-3.0")
        os.mkdir(gtk)
        with open(os.path.join(gtk, "gtk.css"), "w", encoding="utf-8") as sheet:
            sheet.write("* { min-width: 0; min-height: 0; margin: 0; padding: 0; }\n")
        saved = dict(os.environ)
        os.environ.update(DISPLAY=self.screen.display, GDK_SCALE=str(ratio),
                          LOCPATH=locales, LANG=locale, LC_ALL=locale,
                          XDG_CONFIG_HOME=self.config.name, WEBKIT_SKIA_ENABLE_CPU_RENDERING="1")
        try:
            options = Options()
            options.binary_location = self.browser.format(
                subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], check=True,
                               capture_output=True, text=True).stdout.strip())
            options.add_argument("--automation")
            options.add_argument("--enable-2d-canvas-acceleration=false")
            # Its own wait for a page ("eager") now and then leaves the next
            # command unanswered for good: the page is waited for here.
            options.page_load_strategy = "none"
            if tls:
                options.set_capability("acceptInsecureCerts", True)
            try:
                from selenium.webdriver.webkitgtk.service import Service
                self.driver = webdriver.WebKitGTK(options=options,
                                                  service=Service("/usr/bin/WebKitWebDriver"))
            except TypeError:
                # Selenium before 4.10 takes the driver's path itself.
                self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                                  options=options)
        except BaseException:
            self.screen.close()
            self.config.cleanup()
            raise
        finally:
            os.environ.clear()
            os.environ.update(saved)
        self.resize(viewport)

    def resize(self, viewport):
        """The window's size less what its frame takes is the viewport. The
        window takes its new size a while after the driver has answered, on
        a busy machine, and the page its own a while after the window: the
        page's sizes are read once both have. Read before, the page's old
        size made an 844x390 page's window 664x12."""
        def settled(window, page=None):
            self.driver.set_window_size(*window)
            try:
                return wait_for(f"a {window[0]}x{window[1]} window", lambda: self.script(
                    "const [width, height, page] = arguments;"
                    "return outerWidth === width && outerHeight === height"
                    " && innerWidth <= width && innerHeight <= height"
                    " && (!page || innerWidth === page[0] && innerHeight === page[1])"
                    " && [innerWidth, innerHeight]", *window, page), 30 if page is None else 10)
            except AssertionError:
                return self.script("return [innerWidth, innerHeight]")

        inner = settled(viewport)
        inner = settled((2 * viewport[0] - inner[0], 2 * viewport[1] - inner[1]), viewport)
        self.lacks_features = dict(type(self).lacks_features)
        if inner != list(viewport):
            self.lacks_features["viewport"] = (
                f"WebKitGTK's MiniBrowser keeps its window wider or taller than a "
                f"{viewport[0]}x{viewport[1]} page: it shows {inner[0]}x{inner[1]}")

    def clean_up(self):
        self.screen.close()
        self.config.cleanup()

    def navigate(self, url):
        self.arrive(lambda: self.driver.get(url))

    def reload(self):
        self.arrive(self.driver.refresh)

    def arrive(self, go):
        """Goes, and waits until the new page is parsed, as the other
        engines' drivers do themselves."""
        from selenium.common.exceptions import WebDriverException

        def parsed():
            try:
                return self.script("return !window.kormethLeaving"
                                   " && document.readyState !== 'loading'")
            except WebDriverException:
                return False  # asked of the page that was leaving

        self.script("window.kormethLeaving = true")
        go()
        wait_for("the page parsed", parsed, 30)

    def actions(self, kind, move_ms=0):
        """Selenium moves the pointer over 250 ms unless told: a press would
        land that much after it was asked for, as the other engines' do not."""
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput

        return ActionBuilder(self.driver, mouse=PointerInput(
            interaction.POINTER_TOUCH if kind == "touch" else interaction.POINTER_MOUSE, kind),
            duration=move_ms)

    def click(self, x, y, count=1):
        builder = self.actions("mouse")
        builder.pointer_action.move_to_location(int(x), int(y))
        for _ in range(count):
            builder.pointer_action.pointer_down().pointer_up()
        builder.perform()

    def drag(self, start, end):
        builder = self.actions("mouse", 100)
        builder.pointer_action.move_to_location(int(start[0]), int(start[1])).pointer_down()
        builder.pointer_action.move_to_location(int(end[0]), int(end[1])).pointer_up()
        builder.perform()

    def tap(self, x, y):
        builder = self.actions("touch")
        builder.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        builder.perform()

    def key(self, name):
        builder = self.actions("mouse")
        builder.key_action.key_down(WEBDRIVER_KEYS[name]).key_up(WEBDRIVER_KEYS[name])
        builder.perform()

    def errors(self):
        return self.script("return JSON.parse(sessionStorage.getItem('kormethErrors') || '[]')")


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit)}


class Page:
    """The page in one engine's browser, from the server's folder."""

    def __init__(self, folder, engine="chromium", language="zh-CN", ratio=1,
                 viewport=(1280, 800), tls=False, handler=Quiet, mobile=False, scripts=(),
                 watched=True):
        """`watched`: the policy's refusals are kept, at the cost of a script
        the page loads first."""
        self.server = Server(folder, handler, tls, ((POLICY_WATCH,) if watched else ())
                             + (*ENGINES[engine].page_scripts, *scripts))
        self.url = self.server.url
        try:
            self.engine = ENGINES[engine](viewport, language, ratio, tls, mobile)
        except BaseException:
            self.server.close()
            raise
        # Chromium's own, for what only it can do (the benchmark's network).
        self.driver = getattr(self.engine, "driver", None)
        self.ratio = ratio
        self.zoom = 1.0
        self.offline = False

    def close(self):
        try:
            self.engine.quit()
        finally:
            self.server.close()

    def script(self, text, *arguments):
        return self.engine.script(text, *arguments)

    def open(self):
        self.engine.navigate(self.url)
        self.started("the game's window")

    def reload(self):
        self.engine.reload()
        self.started("the game's window, reloaded")

    def started(self, what):
        """Waits for the window's first frame, then samples every frame."""
        self.wait_for(what, self.fitted, 30, shown=self.showing)
        self.script(SAMPLER, [self.at(centre) for centre in FORM["centres"]], FORM["red"])

    def fitted(self):
        """Whether the window shows its rings at the scale that fits the page
        as it is now: a page smaller than the layout shows it whole. A phone's
        page may start at a browser's default width before it takes its own."""
        try:
            inner = self.script("return [innerWidth, innerHeight]")
        except Exception:  # noqa: BLE001 - a page that is leaving, as its button reloads it
            return False
        self.zoom = min(1.0, inner[0] / FORM["extent"][0], inner[1] / FORM["extent"][1])
        return self.painted()

    def at(self, point):
        """Where a client-area point of the layout is in the page."""
        return [point[0] * self.zoom, point[1] * self.zoom]

    def painted(self):
        """Whether the window shows its rings, as the form has them."""
        try:
            x, y = FORM["ring_tops"][ORACLE["silent"][0] - 1]
            return self.pixel(x, y) == FORM["blue"]
        except Exception:  # noqa: BLE001 - not there yet
            return False

    def showing(self):
        """What the page shows while the window's rings are not where the
        test looks for them."""
        box = self.canvas_box()
        shown = {"page": self.script("return [innerWidth, innerHeight, devicePixelRatio]"),
                 "canvas": box, **self.own_words(), "zoom": self.zoom}
        if box:
            shown["ring"] = f"{self.pixel(*FORM['ring_tops'][ORACLE['silent'][0] - 1]):06x}"
        return shown

    def pixel(self, x, y):
        """The colour at a client-area point, as 0xRRGGBB."""
        return self.script(CANVAS + """
            const scale = canvas.width / canvas.getBoundingClientRect().width;
            const [r, g, b] = canvas.getContext('2d').getImageData(
                Math.round(arguments[0] * scale), Math.round(arguments[1] * scale), 1, 1).data;
            return (r << 16) | (g << 8) | b;""", *self.at((x, y)))

    def unpainted(self):
        """How many of the layout's pixels are not opaque: none, where every
        part of the window painted again is painted whole."""
        return self.script(CANVAS + """
            const scale = canvas.width / canvas.getBoundingClientRect().width;
            const data = canvas.getContext('2d').getImageData(0, 0, Math.floor(arguments[0] * scale),
                                                              Math.floor(arguments[1] * scale)).data;
            let unpainted = 0;
            for (let i = 3; i < data.length; i += 4)
                if (data[i] !== 255) ++unpainted;
            return unpainted;""", *self.at(FORM["extent"]))

    def canvas_box(self):
        """Where the window's canvas is and its size; None once it is gone."""
        return self.script(CANVAS + """
            if (!canvas) return null;
            const box = canvas.getBoundingClientRect();
            return [box.left, box.top, box.width, box.height, canvas.width, canvas.height];""")

    def wait_for(self, what, test, seconds=10, shown=None):
        return wait_for(what, test, seconds, shown)

    def click(self, point, count=1):
        """A click at a client-area point of the layout."""
        self.engine.click(*self.at(point), count)

    def tap(self, point):
        self.engine.tap(*self.at(point))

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
        return self.script(QT_ROOT + """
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
        return self.script(QT_ROOT + """
            return root.querySelectorAll(`[id="${arguments[0]}"]`).length;""", BOX_LABEL)

    def focused(self):
        """What has the page's focus: its tag and words, whether it is in a
        dialog or in the game's own window, and whether it lies inside the
        Qt window it belongs to, where the player sees that window; or Qt's
        own text input outside its windows, which takes the keys for the
        window Qt has focused."""
        return self.script(CANVAS + QT_ROOT + """
            const focused = root.activeElement;
            if (!focused)
                return {tag: document.activeElement.tagName,
                        qtInput: 'data-qinputcontext' in document.activeElement};
            const window = focused.closest('.qt-window');
            const inner = focused.getBoundingClientRect(), outer = window.getBoundingClientRect();
            return {tag: focused.tagName, words: focused.textContent,
                    dialog: focused.closest('[role=alertdialog]') !== null,
                    game: window === canvas.closest('.qt-window'),
                    placed: inner.left >= outer.left && inner.right <= outer.right
                        && inner.top >= outer.top && inner.bottom <= outer.bottom};""")

    def go_offline(self):
        """The server is gone, and with it the network: the files' copies in
        the HTTP cache are stale (they are sent no-cache), so only the
        service worker can serve them."""
        self.server.close()
        self.offline = True

    def errors(self):
        """Errors the page logged; once offline, but for the test's own
        scripts failing to load, which no worker keeps."""
        return [error for error in self.engine.errors()
                if not (self.offline and PAGE_SCRIPT_NAME in str(error))]

    def refused(self):
        """What the page's policy refused, on every load of this page."""
        return self.script("return JSON.parse(sessionStorage.getItem('kormethRefused') || '[]')")

    def own_words(self):
        """The words the page shows itself, before the game or instead of
        it: its loading words and its failure's, each None while hidden, and
        the share of the game's code its progress bar shows."""
        return self.script("""
            const shown = id => {
                const element = document.getElementById(id);
                return element && !element.hidden && element.getBoundingClientRect().height > 0
                    ? element.innerText : null;
            };
            const progress = document.getElementById('progress');
            return {loading: shown('loading'), failure: shown('failure'),
                    received: progress.value / progress.max};""")

    def press(self, element):
        """A click on the middle of one of the page's own elements."""
        x, y = self.script("""
            const box = document.getElementById(arguments[0]).getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];""", element)
        self.engine.click(x, y)


def lit_at(record, start, seconds):
    """The lights lit (a bit set) seconds after start, from the changes seen."""
    lit = 0
    for at, value, _ in record["changes"]:
        if at <= start + seconds * 1000:
            lit = value
    return lit


def shown_in_frame(record, frame):
    """The lights the page's frame of that number shows (a bit set), and
    when they were drawn."""
    shown = (None, 0)
    for at, value, drawn_before in record["changes"]:
        if drawn_before <= frame:
            shown = (at, value)
    return shown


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


def lights_due(seconds):
    """The lights due so long after Start, as the oracle says: light n alone
    lit through second n if it is switched, else none."""
    second = math.floor(seconds)
    return bits([second]) if second in ORACLE["switched"] else 0


def check_schedule(record, start, until, since=0, points=(0.25, 0.75)):
    """Each second's lights, judged well inside each second."""
    for second in range(since, until):
        for inside in points:
            lit = lit_at(record, start, second + inside)
            expected = lights_due(second + inside)
            assert lit == expected, (f"{second + inside} s after Start: lights "
                                     f"{lit:#x}, not {expected:#x}")


def pressed_at(page, press):
    """Presses a button as `press` does, and returns the press's page time."""
    before = len(page.record()["presses"])
    press()
    page.wait_for("the press", lambda: len(page.record()["presses"]) > before)
    return page.record()["presses"][before]


def clock_step(page):
    """The step, in seconds, of the game's single-precision time of day at
    the page's hour: 1/128 s in the evening. A reading rounds half a step
    either way, so a span between two readings is off by up to one step."""
    time_of_day = page.script(
        "const now = new Date(); return (now - new Date(now).setHours(0, 0, 0, 0)) / 1000")
    return 2.0 ** (math.floor(math.log2(max(time_of_day, 1))) - 23)


def light_1_after(page, press):
    """Presses Start as `press` does and waits for light 1; returns the
    press's page time and how many seconds later light 1 came on."""
    start = pressed_at(page, press)
    return start, page.wait_for(
        "light 1", lambda: first_change_after(page.record(), start, bits([1])), 5)


def box_words(page):
    found = page.accessible()
    return {key: value for key, value in found.items() if "QMessageBox" in key}


BOX_LABEL = "QApplication.QMessageBox.qt_msgbox_label"
BOX_BUTTON = "QApplication.QMessageBox.qt_msgbox_buttonbox.QPushButton"


def whole_box(page):
    """The box's words once Qt has made both its label's element and its
    button's: it makes a window's elements one at a time."""
    words = box_words(page)
    return words if BOX_LABEL in words and BOX_BUTTON in words else {}


def wait_for_whole_box(page):
    """The box's words, once it shows its text and its button."""
    return page.wait_for("the message box's text and button", lambda: whole_box(page), 5,
                         shown=lambda: box_words(page))


def close_box(page, press=None):
    """Return, or `press`, closes the message box. Return is pressed once
    the box has the focus, as a player sees it: on a busy machine the box
    may show a while before it takes the keys."""
    if press is None:
        page.wait_for("the focus in the box", lambda: page.focused().get("dialog"), 5,
                      shown=page.focused)
        page.key("Enter")
    else:
        press()
    page.wait_for("the box to close", lambda: not box_words(page), 5)


def press_box_button(page):
    """Presses the box's button as a screen reader does, through its
    accessibility element."""
    page.accessible()
    page.script(QT_ROOT + """
        root.querySelector(`[id="${arguments[0]}"]`).click();""", BOX_BUTTON)


def ink_in_text_box(page):
    """How many dark pixels the result box shows: none while it is empty."""
    x, y = page.at(FORM["text"][:2])
    width, height = page.at(FORM["text"][2:])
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
    seconds, as the two releases' own times give them: the game counts each
    press from the time its release event carries, however long the page
    then takes to bring it to the button. Its single-precision readings of
    the time of day round away half a step of the float at this hour each,
    and the mark as much again where it lies past a power of two."""
    presses = (end - start) / 1000 - ORACLE["mark"]
    allowed = 2 * clock_step(page)
    assert abs(error - presses) <= allowed, (
        f"the error reads {error}, not the presses' {presses:.4f} "
        f"(give or take {allowed * 1000:.1f} ms)")
    return f"error {error} s, the presses' {presses:.4f} s"


def sleep_until(page, start, seconds):
    time.sleep(max(0, start / 1000 + seconds - page.now() / 1000))
