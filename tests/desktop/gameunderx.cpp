// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gameunderx.h"

#include "formpixels.h"

#include <array>

namespace kormeth::testing {

// Runs the game as a child process and works on its window purely through the X server. start()
// has to succeed first: it finds the window by process id, title and least size and keeps its id,
// which is 0 until then. Queries ask the server again on each call, so they follow a window that
// has moved or been resized. Input goes out as pointer and key events, and requests to close or
// maximize as client messages.
GameUnderX::GameUnderX()
{
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
}

// Asks the game to end and kills it if it is still running after 5 s. The second wait lets the
// killed process be collected before the QProcess member is destroyed.
GameUnderX::~GameUnderX()
{
    if (game_.state() == QProcess::NotRunning) {
        return;
    }
    game_.terminate();
    if (!game_.waitForFinished(5000)) {
        game_.kill();
        game_.waitForFinished();
    }
}

QString GameUnderX::start()
{
    const QString executable = qEnvironmentVariable("KORMETH_EXECUTABLE");
    if (executable.isEmpty()) {
        return QStringLiteral("KORMETH_EXECUTABLE is not set");
    }
    game_.start(executable, {});
    if (!game_.waitForStarted()) {
        return QStringLiteral("the game did not start: ") + game_.errorString();
    }
    const std::optional<TopLevel> window =
        // Its own window, not a message box of the same title: at least the
        // form's size.
        x_.waitForWindow(static_cast<pid_t>(game_.processId()), "Kormeth",
                         {form::Form1Restored.width, form::Form1Restored.height}, 20.0,
                         // Without an event loop only a wait sees the game end.
                         [this] { return !game_.waitForFinished(0); });
    if (window) {
        window_ = window->id;
        return {};
    }
    // The zero-length waits during the search keep the process state current, so it can tell an
    // early exit from a timeout.
    return game_.state() == QProcess::NotRunning
               ? QStringLiteral("the game exited before its window appeared")
               : QStringLiteral("the game's window did not appear in 20 s");
}

QRect GameUnderX::clientArea() const
{
    // From the server itself: under a window manager the window sits in a
    // frame, and only the server knows exactly where its client area is.
    const std::optional<TopLevel> area = x_.geometry(window_);
    return area ? QRect(area->x, area->y, area->width, area->height) : QRect();
}

QImage GameUnderX::grab() const
{
    const std::optional<TopLevel> area = x_.geometry(window_);
    const std::vector<std::uint32_t> pixels = area ? x_.image(*area) : std::vector<std::uint32_t>();
    if (pixels.empty()) {
        return {};
    }
    // The QImage only borrows the pixel vector, which dies on return; copy() gives the result its
    // own memory.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), area->width, area->height,
                  area->width * 4, QImage::Format_RGB32)
        .copy();
}

QList<xcb_atom_t> GameUnderX::states() const
{
    const std::vector<std::uint32_t> atoms = x_.values(window_, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return QList<xcb_atom_t>(atoms.begin(), atoms.end());
}

QRect GameUnderX::frame() const
{
    const std::vector<std::uint32_t> extents =
        x_.values(window_, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() != 4) {
        return clientArea();
    }
    const auto [left, right, top, bottom] =
        std::array{int(extents[0]), int(extents[1]), int(extents[2]), int(extents[3])};
    // The property lists left, right, top, bottom, while adjusted() takes left, top, right,
    // bottom. Extents 4, 4, 24, 4 around a 992 x 615 client area give a frame of 1000 x 643.
    return clientArea().adjusted(-left, -top, right, bottom);
}

int GameUnderX::visibleWindows() const
{
    return static_cast<int>(x_.windowsOf(static_cast<pid_t>(game_.processId())).size());
}

void GameUnderX::click(QPoint inClient)
{
    const QPoint at = clientArea().topLeft() + inClient;
    x_.click({at.x(), at.y()});
}

void GameUnderX::pressKey(std::uint32_t keysym, std::uint32_t modifierKeysym)
{
    x_.key(keysym, modifierKeysym);
}

QString GameUnderX::clipboardText()
{
    return QString::fromStdString(x_.clipboardText());
}

void GameUnderX::askToClose()
{
    // With an empty event mask the server delivers the message to the client that created the
    // window, so the game itself handles the close request.
    x_.sendMessage(window_, window_, atom("WM_PROTOCOLS"),
                   {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}, XCB_EVENT_MASK_NO_EVENT);
}

// The request goes to the root window with the substructure masks, which is where a window manager
// listens; without one, nothing acts on it.
void GameUnderX::askToMaximize(bool maximized)
{
    // _NET_WM_STATE_REMOVE is 0, _NET_WM_STATE_ADD 1; the last 1 says a
    // normal application asks.
    x_.sendMessage(x_.root(), window_, atom("_NET_WM_STATE"),
                   {maximized ? 1U : 0U, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                    atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1U},
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

} // namespace kormeth::testing
