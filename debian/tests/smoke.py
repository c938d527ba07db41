#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the game, presses Start, sees light 1 turn red and closes the game."""
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest
from Xlib.protocol import event

# Client-area pixels at 96 dpi: the Start button's centre and light 1's.
START = (856, 440)
LIGHT_1 = (68, 256)
RED = (0xFF, 0x00, 0x00)


def wait_for(what, probe, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if game.poll() is not None:
            sys.exit(f"the game exited with status {game.returncode} before {what}")
        found = probe()
        if found:
            return found
        time.sleep(0.02)
    sys.exit(f"timed out waiting for {what}")


def game_window():
    for child in screen.root.query_tree().children:
        if child.get_wm_name() == "Kormeth" and child.get_attributes().map_state == X.IsViewable:
            return child
    return None


def pixel(window, point):
    raw = window.get_image(point[0], point[1], 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return (raw[2], raw[1], raw[0])  # little-endian BGRX


def click(window, point):
    origin = screen.root.translate_coords(window, 0, 0)
    xtest.fake_input(connection, X.MotionNotify, x=origin.x + point[0], y=origin.y + point[1])
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()


connection = display.Display()
screen = connection.screen()
game = subprocess.Popen([sys.argv[1]])
try:
    window = wait_for("the window", game_window)
    # Painted: light 1 is a light, not yet red.
    wait_for("the first paint", lambda: pixel(window, LIGHT_1) != (0, 0, 0))
    before = pixel(window, LIGHT_1)
    if before == RED:
        sys.exit("light 1 is red before Start")
    click(window, START)
    started = time.monotonic()
    wait_for("light 1 to turn red", lambda: pixel(window, LIGHT_1) == RED, seconds=10)
    print(f"light 1 was {before}, red {time.monotonic() - started:.2f} s after Start")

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
