# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's suite: the folder it serves, the engine it runs in, and a page
that fails its test on any error it logs."""

import pathlib

import pytest

from pagedriver import ENGINES, Page


def pytest_addoption(parser):
    parser.addoption("--page-dir", help="the page's folder, as ./setup.sh web writes it")
    parser.addoption("--face-characters", help="the characters the page's face holds")
    parser.addoption("--engine", default="chromium", choices=sorted(ENGINES))


@pytest.fixture
def folder(request):
    found = request.config.getoption("--page-dir")
    if not found or not pathlib.Path(found, "index.html").is_file():
        pytest.fail(f"no page's folder at {found!r}: give --page-dir")
    return found


@pytest.fixture
def face_characters(request):
    found = request.config.getoption("--face-characters")
    if not found:
        pytest.fail("the page's face's characters are needed: give --face-characters")
    return pathlib.Path(found).read_text(encoding="utf-8")


@pytest.fixture
def open_page(request, folder):
    """Opens the page as the test asks, once the window shows; every page it
    opened is closed, and fails the test on an error it logged."""
    opened = []

    def opener(load=True, **options):
        page = Page(folder, engine=request.config.getoption("--engine"), **options)
        opened.append(page)
        if load:
            page.open()
        return page

    yield opener
    errors = []
    for page in opened:
        try:
            errors += page.errors()
        finally:
            page.close()
    assert not errors, f"the page logged errors: {errors}"


@pytest.fixture
def page(open_page):
    """The page at its usual size, in Chinese, with its window up."""
    return open_page()

