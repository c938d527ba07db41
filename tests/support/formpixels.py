# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The tests' own statement of the form and of the game, formpixels.h and
gameoracle.h beside this file, as the build writes them (printfacts.cpp)
into the file that KORMETH_TEST_FACTS names."""

import collections.abc
import functools
import json
import os
import pathlib


def _as_tuples(value):
    """Points and boxes as tuples, as the scripts compare them."""
    if isinstance(value, dict):
        return {name: _as_tuples(item) for name, item in value.items()}
    if isinstance(value, list):
        items = [_as_tuples(item) for item in value]
        return tuple(items) if all(isinstance(item, int) for item in items) else items
    return value


@functools.cache
def _facts():
    path = os.environ.get("KORMETH_TEST_FACTS")
    if not path:
        raise SystemExit("KORMETH_TEST_FACTS names no file: the build writes it as "
                         "tests/support/kormeth-facts.json in its folder")
    return json.loads(pathlib.Path(path).read_text(encoding="utf-8"))


class _Facts(collections.abc.Mapping):
    """One part of the facts, read when first asked for: a test suite is
    collected before the build has written them."""

    def __init__(self, part):
        self._part = part

    @functools.cached_property
    def _items(self):
        return _as_tuples(_facts()[self._part])

    def __getitem__(self, name):
        return self._items[name]

    def __iter__(self):
        return iter(self._items)

    def __len__(self):
        return len(self._items)


def read_form():
    """The client-area pixels that formpixels.h states, and the colours."""
    return _Facts("form")


def read_oracle():
    """Which lights the run switches, which stay silent, and the result line."""
    return _Facts("oracle")
