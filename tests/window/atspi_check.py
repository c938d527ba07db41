# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one round through the accessibility tree, as a screen reader user
would: finds the game over AT-SPI, presses its buttons, reads the result line
and the message box. Run inside dbus-run-session on an X server."""

import subprocess
import sys
import time

import pyatspi


def wait_for(what, find, timeout=20.0):
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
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
    for node in walk(app):
        if node.getRoleName() == role and (name is None or node.name == name):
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
    game = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("the Kormeth application", application)
        start = wait_for("the Start button", lambda: find(app, "push button", "启  动"))
        end = wait_for("the End button", lambda: find(app, "push button", "计时结束"))
        result = wait_for("the result box", lambda: find(app, "text", "结果"))
        print(f"buttons: {start.name!r}, {end.name!r}; result box: {result.name!r}")

        press(start)
        wait_for("an empty result after Start", lambda: True if text_of(result) == "" else None)
        time.sleep(0.3)
        press(end)
        label = wait_for("the message box",
                         lambda: find(app, "label", " any key to continue")
                         or find(app, "label", "any key to continue"))
        print(f"message box: {label.name!r}")
        ok = wait_for("the message box's OK button", lambda: find(app, "push button", "OK")
                      or find(app, "push button", "&OK"))
        line = wait_for("the result line",
                        lambda: text_of(result) if text_of(result).endswith("秒") else None)
        print(f"result line: {line!r}")
        error = float(line[len("您的误差时间是"):-1])
        assert -11.0 < error < 0.0, line
        press(ok)
        wait_for("the message box to close",
                 lambda: True if find(app, "label", " any key to continue") is None else None)

        lights = [node.name for node in walk(app) if node.name.startswith("指示灯")]
        assert len(lights) == 12, lights
        print(f"{len(lights)} lights, the first {lights[0]!r}")
    finally:
        game.terminate()
        game.wait(10)


if __name__ == "__main__":
    main()
