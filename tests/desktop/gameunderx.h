// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "xsession.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>

namespace kormeth::testing {

// The real kormeth executable on the test's X server, seen and driven from
// outside as a player and a window manager would: XTest for the pointer and
// the keys, the server's own pixels and properties for what it shows.
class GameUnderX
{
public:
    GameUnderX();
    ~GameUnderX();
    GameUnderX(const GameUnderX&) = delete;
    GameUnderX& operator=(const GameUnderX&) = delete;

    // Starts $KORMETH_EXECUTABLE and waits up to 20 s for its window. Empty
    // on success, else what went wrong.
    QString start();

    QProcess& process() { return game_; }
    xcb_window_t window() const { return window_; }

    // The game's client area on the screen, as it stands now.
    QRect clientArea() const;
    // One grab of the client area, opaque.
    QImage grab() const;
    // One pixel of the client area, from a grab of its own.
    QRgb pixel(QPoint inClient) const { return grab().pixel(inClient); }
    // The atoms of the window's _NET_WM_STATE.
    QList<xcb_atom_t> states() const;
    // The whole window, decorations included, where the window manager
    // says how wide they are; else the client area.
    QRect frame() const;
    // How many windows of the game are visible: two while its message box is open.
    int visibleWindows() const;

    // A press and release of the left button at a point of the client area.
    void click(QPoint inClient);
    void pressKey(std::uint32_t keysym, std::uint32_t modifierKeysym = 0);
    // The CLIPBOARD's text, as UTF-8; empty when nobody answers.
    QString clipboardText();
    // What a window manager sends when the user closes the window.
    void askToClose();
    // What a pager or a title-bar button sends to a window manager.
    void askToMaximize(bool maximized);

    xcb_atom_t atom(const char* name) const { return x_.atom(name); }

private:
    XSession x_;
    QProcess game_;
    xcb_window_t window_ = 0;
};

} // namespace kormeth::testing
