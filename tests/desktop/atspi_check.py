# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one round through the accessibility tree, as a screen reader user
would: finds the game over AT-SPI, presses its buttons, reads the result line
and the message box. Run inside dbus-run-session, on an X server or as a
Wayland client."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The game under test; a wait ends at once when it has exited.
game = None


def pump_events():
    """Delivers what AT-SPI has sent, as a screen reader's main loop would."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, find, timeout=20.0):
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        if game is not None and game.poll() is not None:
            raise AssertionError(f"the game exited with status {game.returncode} "
                                 f"while waiting for {what}")
        pump_events()
        try:
            found = find()
        except AssertionError:
            raise
        except Exception as error:  # noqa: BLE001
            # A window opening or closing can take a node away while the
            # tree is walked; look again.
            last_error = error
            found = None
        if found is not None:
            return found
        time.sleep(0.05)
    raise AssertionError(f"never found: {what}" + (f" (last error: {last_error})" if last_error else ""))


def walk(node):
    if node is None:
        return
    yield node
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index))


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Kormeth":
            return app
    return None


def find(app, role, name=None):
    # By the role's number: its name is a display string, which AT-SPI
    # versions word differently ("push button", later "button").
    for node in walk(app):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def press(node):
    actions = node.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    assert "Press" in names, f"{node.name} offers {names}"
    actions.doAction(names.index("Press"))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    global game
    # What a screen reader hears when a light comes on or goes off.
    light_events = []

    def on_checked(event):
        light_events.append((event.source.name, event.detail1))

    pyatspi.Registry.registerEventListener(on_checked, "object:state-changed:checked")
    game = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("the Kormeth application", application)
        start = wait_for("the Start button", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "启  动"))
        end = wait_for("the End button", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "计时结束"))
        result = wait_for("the result box", lambda: find(app, pyatspi.ROLE_TEXT, "结果"))
        print(f"buttons: {start.name!r}, {end.name!r}; result box: {result.name!r}")

        press(start)
        wait_for("an empty result after Start", lambda: True if text_of(result) == "" else None)
        wait_for("light 1 announced as lit",
                 lambda: True if ("指示灯 1", 1) in light_events else None)
        print(f"light events: {light_events}")
        press(end)
        label = wait_for("the message box",
                         lambda: find(app, pyatspi.ROLE_LABEL, " any key to continue")
                         or find(app, pyatspi.ROLE_LABEL, "any key to continue"))
        print(f"message box: {label.name!r}")
        # Qt's own word, in the desktop's language.
        ok_name = sys.argv[2] if len(sys.argv) > 2 else "OK"
        ok = wait_for(f"the message box's {ok_name} button",
                      lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, ok_name)
                      or find(app, pyatspi.ROLE_PUSH_BUTTON, f"&{ok_name}"))
        print(f"message box button: {ok.name!r}")
        line = wait_for("the result line",
                        lambda: text_of(result) if text_of(result).endswith("秒") else None)
        print(f"result line: {line!r}")
        error = float(line[len("您的误差时间是"):-1])
        assert -11.0 < error < 0.0, line
        press(ok)
        wait_for("the message box to close",
                 lambda: True if find(app, pyatspi.ROLE_LABEL, " any key to continue") is None else None)

        lights = [node.name for node in walk(app) if node.name.startswith("指示灯")]
        assert len(lights) == 12, lights
        print(f"{len(lights)} lights, the first {lights[0]!r}")
    finally:
        if game.poll() is None:
            game.terminate()
            game.wait(10)


if __name__ == "__main__":
    main()
