#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the game once from outside, as a player on an X server does.

    xgame.py COMMAND [ARGUMENT...]

Starts COMMAND (the game, or Wine with the Windows game), finds the game's own
window, by its process and its title, at its designed size or larger; sees it
painted with light 1 dark; presses Start and sees light 1 turn red after its
second; then closes the window as a window manager asks and expects status 0.
The places and colours come from the tests' own statement of the form,
formpixels.h beside this file. The scripts' way to drive X, where XSession
cannot be linked.
"""
import pathlib
import subprocess
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

# The modules it imports are the tree's: no bytecode is left beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).parent))
from formpixels import read_form  # noqa: E402


FORM = read_form()
connection = display.Display()
screen = connection.screen()
pid_atom = connection.intern_atom("_NET_WM_PID")
name_atom = connection.intern_atom("_NET_WM_NAME")
utf8_atom = connection.intern_atom("UTF8_STRING")


def windows_of(pid, parent=None):
    """Every viewable window of the process titled Kormeth, at any depth:
    under a window manager it sits in a frame. A window that vanishes while
    it is asked about is no window."""
    found = []
    try:
        children = (parent or screen.root).query_tree().children
    except error.XError:
        return found
    for child in children:
        try:
            owner = child.get_full_property(pid_atom, Xatom.CARDINAL)
            title = child.get_full_property(name_atom, utf8_atom)
            viewable = child.get_attributes().map_state == X.IsViewable
        except error.XError:
            continue
        if (viewable and owner and owner.value[0] == pid and title
                and title.value.decode("utf-8", "replace") == "Kormeth"):
            found.append(child)
        found.extend(windows_of(pid, child))
    return found


def client_size(window):
    geometry = window.get_geometry()
    return geometry.width, geometry.height


def pixel(window, point):
    raw = window.get_image(point[0], point[1], 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return raw[2] << 16 | raw[1] << 8 | raw[0]  # little-endian BGRX


def click(window, point):
    origin = screen.root.translate_coords(window, 0, 0)
    xtest.fake_input(connection, X.MotionNotify, x=origin.x + point[0], y=origin.y + point[1])
    xtest.fake_input(connection, X.ButtonPress, 1)
    time.sleep(0.06)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if game.poll() is not None:
            sys.exit(f"the game exited with status {game.returncode} before {what}")
        found = probe()
        if found:
            return found
        time.sleep(0.02)
    sys.exit(f"timed out waiting for {what}")


def the_game_window():
    """The game's own window: at least the form's size. A message box of the
    same process and title (Qt's own error box, say) is smaller."""
    width, height = FORM["size"]
    for window in windows_of(game.pid):
        try:
            size = client_size(window)
        except error.XError:
            continue
        if size[0] >= width and size[1] >= height:
            return window
    return None


game = subprocess.Popen(sys.argv[1:])
try:
    window = wait_for("the game's window at its size", the_game_window, seconds=60)
    print("the game's window: %dx%d" % client_size(window))
    wait_for("the first paint", lambda: pixel(window, FORM["light_1"]) != FORM["black"], seconds=20)
    before = pixel(window, FORM["light_1"])
    if before == FORM["red"]:
        sys.exit("light 1 is red before Start")
    click(window, FORM["start"])
    started = time.monotonic()
    wait_for("light 1 to turn red", lambda: pixel(window, FORM["light_1"]) == FORM["red"], 10)
    lit_after = time.monotonic() - started
    print(f"light 1 was #{before:06x}, red {lit_after:.2f} s after Start")
    if lit_after < 0.9:
        sys.exit("light 1 came on before its second")

    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    window.send_event(event.ClientMessage(window=window, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    connection.flush()
    status = game.wait(20)
    if status != 0:
        sys.exit(f"the game exited with status {status} when closed")
    print("closed with status 0")
finally:
    if game.poll() is None:
        game.kill()
