# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests of the game built for the browser, included by the tests' top
# level: the core's run under node, emscripten's test emulator, where the
# window has no page to show in. The window is tested in the page, in a
# browser, by the web preset (driver.cmake).
set(KORMETH_GUI_TESTS_NEED "a browser: the web preset tests the window in the page")
