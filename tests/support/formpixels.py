# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The tests' own statement of the form and of the game, formpixels.h and
gameoracle.h beside this file, read for the Python scripts."""

import pathlib
import re

HERE = pathlib.Path(__file__).parent


def _numbers(text):
    return tuple(int(value) for value in text.split(","))


def read_form():
    """The client-area pixels that formpixels.h states, and the colours."""
    text = (HERE / "formpixels.h").read_text(encoding="utf-8")
    boxes = {name: _numbers(values)
             for name, values in re.findall(r"constexpr Box (\w+)\{([-\d, ]+)\};", text)}
    shapes = [_numbers(values) for values in re.findall(
        r"\{([-\d, ]+)\}", re.search(r"Shapes\{\{(.*?)\}\};", text, re.S).group(1))]
    lines = [_numbers(values) for values in re.findall(
        r"\{([-\d, ]+)\}", re.search(r"Lines\{\{(.*?)\}\};", text, re.S).group(1))]
    colours = {name: int(value, 16) for name, value in
               re.findall(r"constexpr std::uint32_t (\w+) = (0x[0-9a-f]+);", text)}
    centre = tuple(map(int, re.search(
        r"return \{box\.x \+ (\d+), box\.y \+ (\d+)\};", text).groups()))
    ring_x = int(re.search(r"return \{box\.x \+ (\d+), box\.y \+ depth\};", text).group(1))

    def middle(box):
        return box[0] + box[2] // 2, box[1] + box[3] // 2

    controls = [boxes[name] for name in ("Text1", "Command1", "Command2")] + shapes
    return {
        "size": boxes["Form1Restored"][2:],
        # Where the layout ends, right and down: light 12's box lies beyond
        # the window's width.
        "extent": (max(max(x + width for x, _, width, _ in controls),
                       max(x2 for _, _, x2, _ in lines)),
                   max(y + height for _, y, _, height in controls)),
        "boxes": {name: boxes[name] for name in ("Text1", "Command1", "Command2")},
        "start": middle(boxes["Command1"]),
        "end": middle(boxes["Command2"]),
        "text": boxes["Text1"],
        "centres": [(x + centre[0], y + centre[1]) for x, y, _, _ in shapes],
        "ring_tops": [(x + ring_x, y + 1) for x, y, _, _ in shapes],
        "lines": [((x1 + x2) // 2, (y1 + y2) // 2) for x1, y1, x2, y2 in lines],
        "light_1": (shapes[0][0] + centre[0], shapes[0][1] + centre[1]),
        **{name.lower(): value for name, value in colours.items()},
    }


def read_oracle():
    """Which lights the run switches, which stay silent, and the result line."""
    text = (HERE / "gameoracle.h").read_text(encoding="utf-8")
    switched = re.search(r"isSwitchedLight\(int light\)\s*\{\s*return \(light >= (\d+) && "
                         r"light <= (\d+)\) \|\| light == (\d+) \|\| light == (\d+);", text)
    first, last, mark, after = map(int, switched.groups())
    silent = re.search(r"isSilentLight\(int light\)\s*\{\s*return light >= (\d+) && "
                       r"light <= (\d+);", text)
    prefix = re.search(r'ResultPrefix = "([^"]*)"', text).group(1)
    suffix = re.search(r'ResultSuffix = "([^"]*)"', text).group(1)
    return {
        "switched": [*range(first, last + 1), mark, after],
        # The light that shows where the mark lay comes on at it, as each
        # light comes on at its own second: End's second.
        "mark": mark,
        "silent": list(range(int(silent.group(1)), int(silent.group(2)) + 1)),
        "result_prefix": prefix,
        "result_suffix": suffix,
    }
