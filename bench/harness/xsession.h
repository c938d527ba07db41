// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

namespace kormeth::bench {

struct Point
{
    int x;
    int y;
};

struct TopLevel
{
    xcb_window_t id;
    int x;
    int y;
    int width;
    int height;
};

// What the benchmark needs of an X server, seen from outside the programs it
// measures: find their windows, read pixels, send input through XTest, read
// the clipboard. It also plays the window manager's part where there is none.
class XSession
{
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    int screenWidth() const;
    int screenHeight() const;

    // The largest viewable top-level window of a process, by _NET_WM_PID.
    std::optional<TopLevel> findWindow(pid_t pid, bool largest = true);
    // Every viewable top-level window of a process.
    std::vector<TopLevel> windowsOf(pid_t pid);

    // Pixels as 0xRRGGBB, all requests sent before the first reply is read.
    std::vector<std::uint32_t> pixels(const std::vector<Point>& points);

    // Press, hold as a hand does, release: a player's click. Returns once the
    // server has the release.
    void click(Point at, double holdSeconds = 0.06);
    void key(std::uint32_t keysym, std::uint32_t modifierKeysym = 0);
    void focus(xcb_window_t window);
    void maximize(xcb_window_t window);

    // The CLIPBOARD's text, or empty when nobody answers in time.
    std::string clipboardText();

    // Waits until the server has handled everything sent so far.
    void sync();

private:
    xcb_atom_t atom(const char* name);
    xcb_keycode_t keycodeFor(std::uint32_t keysym);
    void fakeInput(std::uint8_t type, std::uint8_t detail, Point at = {0, 0});

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    xcb_window_t requestor_ = 0;
};

} // namespace kormeth::bench
