# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as a player meets it, one behaviour a test, the same in every
engine: its layout, a whole round, the keys, a tap, a release slow to reach
the button, its words, offline, the frame it has not, a frozen background
tab, a server that knows nothing of it, the page's progress and its
failures, its policy, and the next release."""

import pathlib
import re
import shutil
import time

import pytest

from pagedriver import (BOX_BUTTON, BOX_LABEL, FORM, ORACLE, PAGE_SCRIPT_NAME, QT_ROOT, Plain,
                        Static, box_words, check_error, check_schedule, clock_step, close_box,
                        ink_in_text_box, light_1_after, lights_due, press_box_button,
                        pressed_at, result_error, shown_in_frame, sleep_until,
                        wait_for_whole_box)


def press_start(page):
    return lambda: page.click(FORM["start"])


@pytest.mark.parametrize("ratio", [1, 2], ids=["1x", "2x"])
def test_layout(open_page, ratio):
    """Every light's centre, the silent lights' rings and the marker lines
    where the form has them, crisp at the device's pixel ratio."""
    page = open_page(ratio=ratio)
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


# Phones and tablets, portrait and landscape, touch, and desktop windows.
SCREENS = {
    "phone": ((390, 844), 3, True),
    "phone-landscape": ((844, 390), 3, True),
    "tablet": ((768, 1024), 2, True),
    "tablet-landscape": ((1024, 768), 2, True),
    "laptop": ((1280, 720), 1, False),
    "window": ((992, 615), 1, False),
}


def check_whole_layout(page, viewport, ratio):
    """The whole layout in view at the scale that fits the page, crisp at
    the device's pixel ratio."""
    inner = page.script("return [innerWidth, innerHeight, devicePixelRatio]")
    assert inner == [*viewport, ratio], f"the page is {inner}, not {viewport} at {ratio}"
    # Nothing of the page lies beyond the screen, to scroll to or to take a
    # scroll bar's room from the layout.
    scrolled = page.script("return [document.documentElement.scrollWidth,"
                           " document.documentElement.scrollHeight]")
    assert scrolled == list(viewport), f"the page scrolls to {scrolled} in {viewport}"
    left, top, width, height, pixels_wide, _ = page.canvas_box()
    assert (left, top) == (0, 0) and round(pixels_wide / width) == ratio, page.canvas_box()
    corners = {"light 12's box": (FORM["extent"][0], FORM["centres"][11][1]),
               "End's bottom": (FORM["end"][0], FORM["extent"][1]),
               **{f"light {light}": centre for light, centre in enumerate(FORM["centres"], 1)},
               **{name: (x + w, y + h) for name, (x, y, w, h) in FORM["boxes"].items()}}
    # Within the float's rounding of the page's edge.
    outside = {name: page.at(point) for name, point in corners.items()
               if not all(0 <= shown <= edge + 1e-6 for shown, edge in zip(page.at(point), viewport))}
    assert not outside, f"out of the {viewport} page: {outside}"
    # Drawn where the layout says at that scale: every light's centre white,
    # and each of the lights the run switches red in its second.
    wrong = [light for light, centre in enumerate(FORM["centres"], 1)
             if page.pixel(*centre) != FORM["white"]]
    assert not wrong, f"lights {wrong} are not drawn where the layout puts them"


@pytest.mark.timed
@pytest.mark.parametrize("screen", SCREENS)
def test_screen(open_page, screen):
    """The whole layout in view at one scale, crisp at the device's pixel
    ratio, and a round played by taps, or clicks, on what the player sees."""
    viewport, ratio, touch = SCREENS[screen]
    page = open_page(viewport=viewport, ratio=ratio, mobile=touch)
    if reason := page.engine.lacks("viewport"):
        pytest.skip(reason)
    check_whole_layout(page, viewport, ratio)
    press = page.tap if touch else page.click
    start, light_1 = light_1_after(page, lambda: press(FORM["start"]))
    sleep_until(page, start, ORACLE["mark"])
    end = pressed_at(page, lambda: press(FORM["end"]))
    page.wait_for("the message box", lambda: box_words(page), 5)
    sleep_until(page, start, 13.6)
    # Judged late in each second: a page of many pixels, drawn in software
    # by a headless Firefox, shows some ten frames a second.
    check_schedule(page.record(), start, 14, points=(0.75,))
    close_box(page)
    # Every light painted again at this scale, and nothing left see-through.
    unpainted = page.unpainted()
    assert unpainted == 0, f"{unpainted} of the layout's pixels are not opaque"
    print(f"{screen}: {viewport} at {ratio}, scale {page.zoom:.3f}, light 1 after "
          f"{light_1:.3f} s, {check_error(page, start, end, result_error(page))}")


# A phone turned, and a desktop window made smaller.
TURNS = {"phone": ("phone", "phone-landscape"), "window": ("laptop", "window")}


@pytest.mark.parametrize("turn", TURNS)
def test_turn(open_page, turn):
    """The page follows its screen: turned, or resized, it shows the whole
    layout again at the scale that now fits, and plays there."""
    first, then = (SCREENS[name] for name in TURNS[turn])
    page = open_page(viewport=first[0], ratio=first[1], mobile=first[2])
    page.engine.resize(then[0])
    if reason := page.engine.lacks("viewport"):
        pytest.skip(reason)
    page.started(f"the game's window at {then[0]}")
    check_whole_layout(page, then[0], then[1])
    press = page.tap if then[2] else page.click
    _, light_1 = light_1_after(page, lambda: press(FORM["start"]))
    print(f"{turn}: {first[0]} to {then[0]}, scale {page.zoom:.3f}, light 1 after {light_1:.3f} s")


def check_light_1(page, light_1, latest, late=""):
    """Light 1 came on a second after Start, before `latest`; `late` tells
    what a later light shows."""
    # The game's clock may see a second pass up to a step of its float early.
    earliest = 1.0 - clock_step(page)
    assert earliest <= light_1 < latest, (
        f"light 1 red {light_1:.4f} s after Start, not from {earliest:.4f} s to {latest} s"
        + (f": {late}" if late else ""))


def play_a_round(page, press):
    """Start, the schedule, End at eleven seconds, the box with lights 11 and
    12 coming on behind it, Return to close it."""
    start, light_1 = light_1_after(page, press)
    check_light_1(page, light_1, 1.5)
    sleep_until(page, start, ORACLE["mark"])
    assert ink_in_text_box(page) == 0, "the result box is not empty during a run"
    end = pressed_at(page, lambda: page.click(FORM["end"]))
    line = page.wait_for("the result line", lambda: ink_in_text_box(page), 5)
    words = wait_for_whole_box(page)
    assert words[BOX_LABEL] == " any key to continue", words
    sleep_until(page, start, 13.6)
    record = page.record()
    assert box_words(page), "the box closed by itself"
    check_schedule(record, start, 14)
    close_box(page)
    error = check_error(page, start, end, result_error(page))
    return f"{line} dark pixels in the result box, {error}; the box and lights 11 and 12 behind it"


@pytest.mark.timed
def test_round(page):
    """Two whole rounds, one after the other."""
    print("first round:", play_a_round(page, press_start(page)))
    print("second round:", play_a_round(page, press_start(page)))


def test_end_behind_the_box(page):
    """While the box waits, End is not pressed again: no second box opens and
    the result line keeps the first press's error."""
    start = light_1_after(page, press_start(page))[0]
    sleep_until(page, start, ORACLE["mark"])
    end = pressed_at(page, lambda: page.click(FORM["end"]))
    page.wait_for("the message box", lambda: box_words(page), 5)
    for _ in range(2):
        time.sleep(0.3)
        page.click(FORM["end"])
    time.sleep(0.5)
    assert page.boxes_open() == 1, f"{page.boxes_open()} boxes are open after End behind one"
    # A click behind the box takes the keys' focus off the page; its button
    # still answers.
    close_box(page, lambda: press_box_button(page))
    print("End behind the box:", check_error(page, start, end, result_error(page)))


def box_dialog(page):
    """The box as a screen reader finds it: whether it is modal, the words it
    is named by, and its buttons' words."""
    return page.script(QT_ROOT + """
        const box = root.querySelector('[role=alertdialog]');
        return box && {modal: box.getAttribute('aria-modal'),
                       name: root.getElementById(box.getAttribute('aria-labelledby')).textContent,
                       buttons: Array.from(box.querySelectorAll('button'), button => button.textContent)};""")


WHOLE_DIALOG = {"modal": "true", "name": " any key to continue", "buttons": ["确定"]}

# Each window's accessibility container: its role, and its elements.
A11Y_CONTAINERS = QT_ROOT + """
    return Array.from(root.querySelectorAll('.qt-window-a11y-container'), container => ({
        role: container.getAttribute('role'),
        elements: Array.from(container.querySelectorAll('[id]'), element => element.id)}));"""

# Marks the box's elements with its number, and tells those an earlier box
# marked.
MARK_BOX_ELEMENTS = QT_ROOT + """
    const earlier = [];
    for (const element of root.querySelectorAll('[id^="QApplication.QMessageBox"]')) {
        if (element.kormethBox !== undefined)
            earlier.push(`${element.id} of box ${element.kormethBox}`);
        element.kormethBox = arguments[0];
    }
    return earlier;"""


def test_boxes(page):
    """Round after round, as a player plays them: a screen reader hears each
    box whole, a dialog of elements of its own, none a closed box's."""
    for number in range(1, 21):
        page.click(FORM["start"])
        page.click(FORM["end"])
        wait_for_whole_box(page)
        # Qt may make the box's elements a moment before it makes their
        # window a dialog.
        page.wait_for(f"box {number} as a whole dialog",
                      lambda: box_dialog(page) == WHOLE_DIALOG, 5,
                      shown=lambda: [box_dialog(page), page.script(A11Y_CONTAINERS)])
        earlier = page.script(MARK_BOX_ELEMENTS, number)
        assert not earlier, f"box {number} has elements of an earlier box: {earlier}"
        close_box(page)
        # A player's pause, in which Qt deletes the closed box.
        page.script("return new Promise(done => requestAnimationFrame("
                    "() => requestAnimationFrame(() => done(true))))")


@pytest.mark.timed
def test_hidden(page):
    """Two seconds into a run the player turns to another tab and the
    browser freezes the page, until the player comes back just before the
    mark: the first seconds' light is out as soon as the page draws again,
    lights 11 and 12 come in their seconds, and the error is End's press."""
    if reason := page.engine.lacks("freeze"):
        pytest.skip(reason)
    start = pressed_at(page, press_start(page))
    sleep_until(page, start, 2.2)
    frames = page.record()["frames"]
    frozen = page.script("return performance.now()")
    page.engine.hide()
    time.sleep(8.2)
    page.engine.show()
    back = page.record()["frames"]
    assert back - frames < 30, f"{back - frames} frames were drawn while the page was frozen"
    sleep_until(page, start, ORACLE["mark"] + 0.3)
    end = pressed_at(page, lambda: page.click(FORM["end"]))
    page.wait_for("the message box", lambda: box_words(page), 5)
    sleep_until(page, start, 13.6)
    record = page.record()
    # Judged by the page's frames, not its clock: a loaded machine may draw
    # the first frame after the freeze late. The frame that comes first may
    # be drawn before the game's first tick; the next ones show that tick,
    # which may lie past the mark, as the page comes back late.
    judged = back + 3
    assert record["frames"] > judged, f"only {record['frames'] - back} frames since the freeze"
    drawn, lit = shown_in_frame(record, judged)
    assert drawn > frozen, (f"{judged - back} frames after the freeze the page still shows "
                            f"lights {lit:#x}, drawn before it")
    seconds = (drawn - start) / 1000
    # A drawing lands a little after its tick, and the clock's rounding may
    # put the tick a step early.
    due = {lights_due(seconds - 0.25), lights_due(seconds + clock_step(page))}
    assert lit in due, (f"lights {lit:#x} drawn {seconds:.3f} s after Start, {judged - back} "
                        f"frames after the freeze: due then {' or '.join(map(hex, due))}")
    check_schedule(record, start, 13, since=ORACLE["mark"])
    close_box(page)
    print("frozen from 2.2 s to 10.4 s:", check_error(page, start, end, result_error(page)))


def wait_for_focus_on_game(page):
    """Waits for the focus back on the game, where it was before the box:
    on its window, or on Qt's text input, which takes the keys for it."""
    page.wait_for("the focus back on the game", lambda: (focused := page.focused()).get(
        "qtInput") or focused.get("game"), 5, shown=page.focused)


def test_keyboard(page):
    """Start has the focus when the page opens; Space presses it, and Tab
    moves on to End."""
    light_1_after(page, lambda: page.key(" "))
    page.key("Tab")
    page.key(" ")
    page.wait_for("the message box", lambda: box_words(page), 5)
    close_box(page)
    # The keys reach the game again once the box has closed: End still has
    # the focus, and opens a box of its own.
    wait_for_focus_on_game(page)
    page.key(" ")
    page.wait_for("a second message box", lambda: box_words(page), 5)
    close_box(page)
    print("Space pressed Start, Tab and Space pressed End, Return closed the box; "
          "Space pressed End again")


def test_plain(open_page):
    """A server that sends every file as it is, the .wasm as bytes of no
    known kind: the page still plays."""
    page = open_page(handler=Plain)
    light_1_after(page, press_start(page))
    print("served plain, the .wasm as application/octet-stream: it plays")


# Holds the page up at each release while `window.kormethHold` says so, in
# ms, before any listener of the game's or the test's gets it: as an engine
# that compiles the code on the way does. First in the page, so first to
# listen.
HOLD_RELEASES = """
window.kormethHold = 0;
const hold = () => {
    const until = performance.now() + window.kormethHold;
    while (performance.now() < until);
};
for (const type of ['pointerup', 'keyup'])
    window.addEventListener(type, hold, {capture: true});"""

# Start, then End, by the mouse or by Space, Tab having moved on to End.
HELD_PRESSES = {"click": (lambda page: page.click(FORM["start"]),
                          lambda page: page.click(FORM["end"])),
                "key": (lambda page: page.key(" "), lambda page: page.key(" "))}


@pytest.mark.timed
@pytest.mark.parametrize("by", HELD_PRESSES)
def test_held_release(open_page, by):
    """A press counts from when the browser saw it let go, however long the
    page then takes to bring it to the button: light 1 comes on a second
    after Start is let go, and the error is the presses' own, Start and End
    held up alike or not."""
    start_press, end_press = HELD_PRESSES[by]
    page = open_page(scripts=(HOLD_RELEASES,))
    held = {"Start": 0.5, "End": 0.2}
    page.script("window.kormethHold = arguments[0]", held["Start"] * 1000)
    start, light_1 = light_1_after(page, lambda: start_press(page))
    check_light_1(page, light_1, 1.0 + held["Start"],
                  f"Start took {held['Start']} s to reach the button, and the press counted "
                  f"from when it got there")
    if by == "key":
        page.key("Tab")
    page.script("window.kormethHold = arguments[0]", held["End"] * 1000)
    sleep_until(page, start, ORACLE["mark"])
    end = pressed_at(page, lambda: end_press(page))
    page.wait_for("the message box", lambda: box_words(page), 5)
    page.script("window.kormethHold = 0")
    close_box(page)
    print(f"by {by}, Start held {held['Start']} s and End {held['End']} s: light 1 after "
          f"{light_1:.3f} s, {check_error(page, start, end, result_error(page))}")


def test_touch(page):
    at = light_1_after(page, lambda: page.tap(FORM["start"]))[1]
    print(f"a tap on Start lit light 1 {at:.3f} s later")


@pytest.mark.parametrize("language, ok", [("zh-CN", "确定"), ("en", "OK")], ids=["zh", "en"])
def test_words(open_page, face_characters, language, ok):
    """The box's button in the browser's language, and every word the page
    shows written in the page's own face."""
    page = open_page(language=language)
    page.click(FORM["end"])
    words = wait_for_whole_box(page)
    button = words[BOX_BUTTON]
    assert button.replace("&", "") == ok, f"the box's button reads {button!r}, not {ok}"
    print(f"the box's button reads {button!r}")
    # The result line too, which Qt passes to the DOM only once it has the
    # focus.
    shown = "".join(page.accessible().values())
    shown += ORACLE["result_prefix"] + ORACLE["result_suffix"] + "-0123456789."
    missing = sorted(set(shown) - set(face_characters) - {"\n"})
    assert not missing, f"the page's face lacks {''.join(missing)!r}"
    print(f"the page's face writes all {len(set(shown))} characters it shows")


def test_offline(page):
    """Once the service worker is in control the page reloads and plays with
    no network and no HTTP cache."""
    page.wait_for("the service worker", lambda: page.script(
        "return navigator.serviceWorker.controller !== null"), 10)
    page.go_offline()
    page.reload()
    light_1_after(page, press_start(page))
    print("reloaded offline with the HTTP cache off, and played")


def test_frame(page):
    """Clicks where a frame would be, the edges and corners, the buttons at
    the right of a title bar, a double click on it and a drag: the window
    stays as it is, and plays."""
    before = page.canvas_box()
    width, height = before[2], before[3]
    for point in ((1, 1), (width // 2, 1), (width - 2, 1), (1, height // 2),
                  (width - 2, height - 2), (width // 2, height - 2),
                  *((width - offset, 12) for offset in range(8, 80, 6))):
        page.engine.click(*point)
    page.engine.click(width // 2, 12)
    page.engine.click(width // 2, 12, 2)
    page.engine.drag((width // 2, 12), (width // 2 - 200, 200))
    after = page.canvas_box()
    assert after == before, f"the window at {before} is now {after or 'gone'}"
    light_1_after(page, press_start(page))
    print("clicks and a drag on the window's edges left it as it was; it plays")


def test_progress(open_page):
    """While the game's code comes, the page shows its name and how much of
    the code has come; the game's first frame takes their place."""
    page = open_page(load=False, handler=Plain)
    page.server.trouble("held")
    page.engine.navigate(page.url)
    # The server has sent half the code, and holds the rest.
    shown = page.wait_for("the share received", lambda: (
        words := page.own_words())["received"] >= 0.45 and words, 20)
    assert shown["received"] <= 0.5, f"the page shows {shown['received']:.0%} of the code"
    assert shown["loading"] and "Kormeth" in shown["loading"], f"the page shows {shown}"
    assert f"{int(100 * shown['received'])}%" in shown["loading"], f"the page shows {shown}"
    assert not page.painted(), "the game drew before its code came"
    page.server.release()
    page.started("the game's window, once its code came")
    page.wait_for("the loading words to go", lambda: not page.own_words()["loading"], 5)
    light_1_after(page, press_start(page))
    print(f"the page showed {shown['loading']!r} with half the code held; then the game")


# Why the game cannot start: the server's trouble with its code, or a
# script that takes the browser's WebAssembly away; and a word the player
# reads. "stall" sends half the code and then nothing, on a line it keeps;
# "unsettled" cuts the line where the browser's compiler never settles on
# the half it got, as Firefox's now and then does not.
FAILURES = {
    "download": ("cut", None, "下载"),
    "stall": ("held", None, "下载"),
    "unsettled": ("cut", "WebAssembly.compileStreaming = source => Promise.resolve(source)"
                  ".then(code => code.arrayBuffer()).then(() => new Promise(() => {}));", "下载"),
    "code": ("spoilt", None, "启动"),
    "unsupported": (None, "delete globalThis.WebAssembly;", "WebAssembly"),
}


@pytest.mark.parametrize("failure", FAILURES)
def test_failure(open_page, failure):
    """The page says in words why the game cannot start, and its button
    starts it once the fault is gone."""
    trouble, script, word = FAILURES[failure]
    page = open_page(load=False, errors_expected=True, scripts=[script] if script else [])
    page.server.trouble(trouble)
    # A line cut short may not end in every engine: the page's stall time
    # then ends it, and a test should not wait the player's 30 s for it.
    page.server.stall_after(3)
    page.engine.navigate(page.url)
    words = page.wait_for("the failure's words", lambda: page.own_words()["failure"], 20,
                          page.own_words)
    assert word in words and "重试" in words, f"the page says {words!r}"
    assert not page.own_words()["loading"], "the loading words stay beside the failure's"
    page.server.trouble(None)
    page.server.stall_after(None)
    page.server.release()
    page.server.http.page_scripts = [item for item in page.server.http.page_scripts
                                     if item != script]
    page.press("retry")
    page.started("the game's window, tried again")
    light_1_after(page, press_start(page))
    print(f"{failure}: {words!r}; tried again, it plays")


# Run by the page once its policy is in force: an inline script, and a
# string run as code.
POLICY_TRIAL = """'use strict';
document.addEventListener('DOMContentLoaded', () => {
    const inline = document.createElement('script');
    inline.textContent = 'window.kormethInlineRan = true;';
    document.head.append(inline);
    try {
        window.kormethEvaluated = eval('true');
    } catch (error) {
        window.kormethEvaluated = error.name;
    }
});
"""


def test_policy(open_page):
    """The page's policy lets no inline script run and no string run as
    code, and the game plays under it."""
    page = open_page(scripts=[POLICY_TRIAL], errors_expected=True)
    ran = page.script("return [window.kormethInlineRan === true, window.kormethEvaluated]")
    assert ran == [False, "EvalError"], f"inline script ran, eval gave: {ran}"
    refused = page.refused()
    assert len(refused) == 2, f"the policy refused {refused}"
    page.script("sessionStorage.removeItem('kormethRefused')")
    light_1_after(page, press_start(page))
    print(f"refused: {refused}; the game plays")


def page_files(folder):
    return {path.name for path in pathlib.Path(folder).iterdir() if path.is_file()}


def running_release(page):
    """The page's script, by its name, and every file the page loaded."""
    return page.script("""
        return [document.querySelector('script[src^="page."]').getAttribute('src'),
                performance.getEntriesByType('resource').map(entry =>
                    new URL(entry.name).pathname.slice(1))];""")


def test_update(open_page, folder, next_folder, tmp_path):
    """The next release, copied over the first on a server that sends
    Last-Modified and no Cache-Control: the returning player plays it whole
    by the second load, and offline after it."""
    site = tmp_path / "site"
    shutil.copytree(folder, site)
    page = open_page(served=str(site), handler=Static)
    page.wait_for("the service worker", lambda: page.script(
        "return navigator.serviceWorker.controller !== null"), 10)
    first_script = running_release(page)[0]
    assert first_script in page_files(folder), first_script
    # Copied over, with the files' times, so the first release's files stay.
    shutil.copytree(next_folder, site, dirs_exist_ok=True)
    worker = (pathlib.Path(next_folder) / "service-worker.js").read_text(encoding="utf-8")
    cache = re.search(r"const cacheName = '([^']+)'", worker).group(1)
    page.reload()
    page.wait_for("the next release's worker", lambda: page.script(
        "return caches.keys()") == [cache], 20)
    page.reload()
    script, loaded = running_release(page)
    assert script in page_files(next_folder) - page_files(folder), (
        f"the second load runs {script}, not the next release's")
    mixed = {name for name in loaded if name and name not in page_files(next_folder)
             and not name.startswith(PAGE_SCRIPT_NAME)}
    assert not mixed, f"the second load took {mixed} from the first release"
    light_1_after(page, press_start(page))
    page.go_offline()
    page.reload()
    assert running_release(page)[0] == script, "offline, the page runs another release"
    light_1_after(page, press_start(page))
    print(f"the first release ran {first_script}; the second load after the next release "
          f"ran {script}, and offline too")


def shape_states(page):
    """Each light's state, as the page's accessibility element describes it."""
    return page.script(QT_ROOT + """
        return Array.from({length: 12}, (_, index) => {
            const light = root.querySelector(`[id="QApplication.Form1.Shape${index + 1}"]`);
            return light && light.getAttribute('aria-description');
        });""")


def test_screen_reader(page):
    """A screen reader hears the game from its first frame, with no button to
    find first: both buttons by name and each light with its state; the
    result line is read out as it appears, and the box is a dialog with the
    focus on its button, which gives it back as the box closes."""
    page.wait_for("the lights' states", lambda: all(shape_states(page)), 5)
    assert shape_states(page) == ["灭"] * 12, shape_states(page)
    # Judged from the page's DOM in every engine, and from the tree a screen
    # reader is given where the engine shows it.
    lacking = page.engine.lacks("accessibility tree")
    if not lacking:
        tree = page.engine.accessibility_tree()
        names = {" ".join((node["name"] or "").split()) for node in tree
                 if node["role"] == "button"}
        assert {"启 动", "计时结束"} <= names, f"the buttons a screen reader hears: {names}"
        # Each light's element holds its name as its text, and its state.
        states = [node["description"] for node in tree if node["description"] in ("亮", "灭")]
        assert states == ["灭"] * 12, f"the lights' states a screen reader hears: {states}"
    start = light_1_after(page, press_start(page))[0]
    assert shape_states(page)[0] == "亮", shape_states(page)
    sleep_until(page, start, 1.5)
    page.click(FORM["end"])
    announced = page.wait_for("the result line read out", lambda: page.script(
        "return document.getElementById('announced').textContent"), 5)
    assert announced.startswith(ORACLE["result_prefix"]), f"read out: {announced!r}"
    assert page.script("return document.getElementById('announced').getAttribute('aria-live')"
                       ) == "polite"
    # The box is a modal dialog, named by its words, with its button inside.
    box = box_dialog(page)
    assert box == WHOLE_DIALOG, box
    # Its words are there to be read, not resized: WebKitGTK 2.52, drawing
    # a resize grip on their text area, now and then stopped the page.
    texts = page.script(QT_ROOT + """
        return Array.from(root.querySelectorAll('textarea'),
                          text => [text.textContent, getComputedStyle(text).resize]);""")
    assert texts and all(resize == "none" for _, resize in texts), f"the texts: {texts}"
    # The focus is on its button, which lies where the box is.
    focused = page.wait_for("the focus in the box", lambda: (seen := page.focused()).get(
        "dialog") and seen, 5, shown=page.focused)
    assert focused == {"tag": "BUTTON", "words": "确定", "dialog": True, "game": False,
                       "placed": True}, f"the focus is on {focused}"
    if not lacking:
        tree = page.engine.accessibility_tree()
        heard = [node for node in tree if node["role"] == "StaticText" and node["name"] == announced]
        assert heard, f"{announced!r} is not in the page's accessibility tree"
        dialogs = [node["name"] for node in tree if node["role"] == "alertdialog"]
        assert dialogs == ["any key to continue"], f"the dialogs a screen reader hears: {dialogs}"
    close_box(page)
    wait_for_focus_on_game(page)
    print(f"heard from the start: both buttons and twelve lights; read out: {announced!r}"
          + (f"; not judged from the accessibility tree: {lacking}" if lacking else ""))
