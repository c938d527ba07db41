// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gameunderx.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <qguiapplication_platform.h>

namespace kormeth::testing {

namespace {

xcb_connection_t* connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

void sendClientMessage(xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                       std::initializer_list<std::uint32_t> data, std::uint32_t eventMask)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = about;
    message.type = type;
    std::size_t index = 0;
    for (const std::uint32_t value : data) {
        message.data.data32[index++] = value;
    }
    xcb_send_event(connection(), 0, to, eventMask, reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

} // namespace

GameUnderX::GameUnderX()
{
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
}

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
    const QString id = runXdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(game_.processId()),
                                   QStringLiteral("--name"), QStringLiteral("^Kormeth$")})
                           .section(QLatin1Char('\n'), 0, 0);
    if (id.isEmpty()) {
        return game_.state() == QProcess::NotRunning
                   ? QStringLiteral("the game exited before its window appeared")
                   : QStringLiteral("the game's window did not appear");
    }
    window_ = id.toUInt();
    return {};
}

QRect GameUnderX::clientArea() const
{
    // From the server itself: under a window manager the window sits in a
    // frame, and only the server knows exactly where its client area is.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window_), nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), window_, rootWindow(), 0, 0),
        nullptr);
    QRect area;
    if (geometry != nullptr && origin != nullptr) {
        area = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    std::free(geometry);
    std::free(origin);
    return area;
}

QImage GameUnderX::grab() const
{
    const QRect area = clientArea();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QList<xcb_atom_t> GameUnderX::states() const
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, window_, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr);
    QList<xcb_atom_t> states;
    if (reply != nullptr) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return states;
}

int GameUnderX::visibleWindows() const
{
    const QString found = runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--pid"), QString::number(game_.processId())});
    return found.isEmpty() ? 0 : static_cast<int>(found.split(QLatin1Char('\n')).size());
}

void GameUnderX::click(QPoint inClient) const
{
    const QPoint at = clientArea().topLeft() + inClient;
    runXdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

void GameUnderX::pressKey(const QString& key) const
{
    runXdotool({QStringLiteral("key"), key});
}

void GameUnderX::askToClose() const
{
    sendClientMessage(window_, window_, atom("WM_PROTOCOLS"),
                      {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}, XCB_EVENT_MASK_NO_EVENT);
}

void GameUnderX::askToMaximize(bool maximized) const
{
    // _NET_WM_STATE_REMOVE is 0, _NET_WM_STATE_ADD 1; the last 1 says a
    // normal application asks.
    sendClientMessage(rootWindow(), window_, atom("_NET_WM_STATE"),
                      {maximized ? 1U : 0U, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                       atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1U},
                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

xcb_atom_t GameUnderX::atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(),
        xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QString GameUnderX::runXdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool")), arguments);
    if (!xdotool.waitForFinished(20000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return {};
    }
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

} // namespace kormeth::testing
