// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

namespace kormeth::testing {

struct Point
{
    int x;
    int y;
};

struct Size
{
    int width;
    int height;
};

// The keys the game is driven with, as X keysyms.
namespace keysym {
constexpr std::uint32_t Return = 0xff0d;
constexpr std::uint32_t Tab = 0xff09;
constexpr std::uint32_t Control = 0xffe3;
} // namespace keysym

// A program's window and where its client area is on the screen.
struct TopLevel
{
    xcb_window_t id;
    int x;
    int y;
    int width;
    int height;
};

// An X server seen from outside the programs on it, as a player and a window
// manager see it: find their windows, read pixels and properties, send input
// through XTest, read the clipboard. Windows may vanish at any moment, and
// every query takes that as an answer, never as an error.
class XSession
{
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    xcb_window_t root() const;
    int screenWidth() const;
    int screenHeight() const;
    xcb_atom_t atom(const char* name) const;

    // Every viewable window of a process, by _NET_WM_PID, at any depth: under
    // a window manager they sit inside its frames. With a name, only those
    // whose title is exactly that.
    std::vector<TopLevel> windowsOf(pid_t pid, const std::string& name = {}) const;
    // The largest (or smallest) of them.
    std::optional<TopLevel> findWindow(pid_t pid, bool largest = true) const;
    // The first window of a process with that title and at least that size,
    // asked for every 20 ms for up to `seconds`, or while `stillWaiting`
    // says there is a point. The size tells a program's own window from a
    // message box of the same title.
    std::optional<TopLevel> waitForWindow(pid_t pid, const std::string& name, Size atLeast,
                                          double seconds,
                                          const std::function<bool()>& stillWaiting = {}) const;
    // A window's client area in screen coordinates, if it still exists.
    std::optional<TopLevel> geometry(xcb_window_t window) const;
    // A property of 32-bit values of one type: _NET_WM_STATE's atoms, or
    // _NET_FRAME_EXTENTS's cardinals.
    std::vector<std::uint32_t> values(xcb_window_t window, const char* property,
                                      xcb_atom_t type) const;

    // Pixels as 0xRRGGBB, all requests sent before the first reply is read.
    std::vector<std::uint32_t> pixels(const std::vector<Point>& points) const;
    // Every pixel of an area of the screen as 0xRRGGBB, row by row; empty
    // when the server sends none.
    std::vector<std::uint32_t> image(const TopLevel& area) const;

    // Press, hold as a hand does, release: a player's click. Returns once the
    // server has the release.
    void click(Point at, double holdSeconds = 0.06);
    void movePointer(Point to);
    void key(std::uint32_t keysym, std::uint32_t modifierKeysym = 0);
    void focus(xcb_window_t window);
    // Resizes a window to the screen, where no window manager does it.
    void maximize(xcb_window_t window);
    // A client message about a window, as window managers and pagers send them.
    void sendMessage(xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                     std::initializer_list<std::uint32_t> data, std::uint32_t eventMask);

    // The CLIPBOARD's text, or empty when nobody answers in time.
    std::string clipboardText();

    // Waits until the server has handled everything sent so far.
    void sync();

private:
    void collectWindows(xcb_window_t parent, pid_t pid, const std::string& name,
                        std::vector<TopLevel>& found) const;
    std::string title(xcb_window_t window) const;
    xcb_keycode_t keycodeFor(std::uint32_t keysym) const;
    void fakeInput(std::uint8_t type, std::uint8_t detail, Point at = {0, 0});

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    xcb_window_t requestor_ = 0;
    // Asked for once: every window search reads them on every window.
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
};

} // namespace kormeth::testing
