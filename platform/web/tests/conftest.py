# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's suite: the folder it serves (and its next release), the
engine it runs in, and a page that fails its test on any error it logs and
anything its policy refuses."""

import os
import pathlib
import shutil
import tempfile

import pytest

from pagedriver import ENGINES, Page, name_functions


def pytest_addoption(parser):
    parser.addoption("--page-dir", help="the page's folder, as ./setup.sh web writes it")
    parser.addoption("--face-characters", help="the characters the page's face holds")
    parser.addoption("--next-page-dir",
                     help="the page's next release, its script one byte longer")
    parser.addoption("--engine", default="chromium", choices=sorted(ENGINES))
    parser.addoption("--symbols", help="the game's function names by number, which the "
                                       "build writes beside its code (kormeth.js.symbols)")


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "timed: judges the lights by the clock, so its browser must draw every frame")


def page_folder(request, option, what):
    found = request.config.getoption(option)
    if not found or not pathlib.Path(found, "index.html").is_file():
        pytest.fail(f"no {what} at {found!r}: give {option}")
    return found


@pytest.fixture
def folder(request):
    return page_folder(request, "--page-dir", "page's folder")


@pytest.fixture
def next_folder(request):
    return page_folder(request, "--next-page-dir", "next release's folder")


@pytest.fixture
def face_characters(request):
    found = request.config.getoption("--face-characters")
    if not found:
        pytest.fail("the page's face's characters are needed: give --face-characters")
    return pathlib.Path(found).read_text(encoding="utf-8")


@pytest.fixture(autouse=True)
def temporary_folder(tmp_path_factory):
    """The test's temporary files, the browsers' among them, in a folder of
    its own: each must be gone once the test is over. pytest's own stay
    where pytest keeps them."""
    tmp_path_factory.getbasetemp()
    saved = os.environ.get("TMPDIR")
    folder = tempfile.mkdtemp(prefix="kormeth-page-test-")
    os.environ["TMPDIR"], tempfile.tempdir = folder, None
    try:
        yield
        # Each file by its path, so that what made it can be told.
        left = sorted(str(path.relative_to(folder)) for path in pathlib.Path(folder).rglob("*"))
        assert not left, f"left in the temporary folder: {left[:20]}"
    finally:
        if saved is None:
            del os.environ["TMPDIR"]
        else:
            os.environ["TMPDIR"] = saved
        tempfile.tempdir = None
        shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def open_page(request, folder):
    """Opens the page as the test asks, once the window shows; every page it
    opened is closed, and fails the test on anything its policy refused,
    and on an error it logged unless the test expects errors."""
    opened = []

    def opener(load=True, served=None, errors_expected=False, **options):
        page = Page(served or folder, engine=request.config.getoption("--engine"), **options)
        opened.append((page, errors_expected))
        if load:
            page.open()
        return page

    yield opener
    faults = []
    for page, errors_expected in opened:
        try:
            faults += [f"refused: {refusal}" for refusal in page.refused()]
            if not errors_expected:
                faults += page.errors()
        finally:
            page.close()
    faults = [name_functions(fault, request.config.getoption("--symbols")) for fault in faults]
    assert not faults, f"the page logged errors: {faults}"


@pytest.fixture
def page(open_page):
    """The page at its usual size, in Chinese, with its window up."""
    return open_page()

