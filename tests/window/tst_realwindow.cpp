// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the real kormeth executable on an X server and checks what reaches
// the screen, from outside the program.
#include "layoutpixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace pixels = kormeth::testing::pixels;

namespace {

// Starts the executable once, finds its window with xdotool and then judges it by pixels grabbed
// from the screen and by properties read from the X server. The tests share that one process and
// run in the order their slots are declared: the first look comes before the click that starts a
// run, and closing comes last because it ends the program. Every grab depends on the window's
// place, which initTestCase() stores in client. If the program is still running at the end,
// cleanupTestCase() stops it.
constexpr QRgb White = 0xffffffff;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Black = 0xff000000;

// Returns what xdotool printed, or an empty string if it could not start or took over ten seconds.
// Its exit code is not looked at, so callers judge by the text. XDOTOOL may name another binary.
QString runXdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool")), arguments);
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        return {};
    }
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// Asks the server for the number behind a name, creating it if it is new. Without a reply the
// result is XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb hands its replies over to the caller, who frees them with free(); a null reply does no
    // harm here.
    std::free(reply);
    return atom;
}

// What a window manager sends when the user closes a window.
void askToClose(xcb_window_t window)
{
    // The test's own connection to the server, not the game's. It exists when the test itself runs
    // on Qt's xcb platform; on another one this pointer is null.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(connection, "WM_PROTOCOLS");
    // With WM_PROTOCOLS as the type, the first item says which protocol is meant; WM_DELETE_WINDOW
    // asks the program to close the window itself instead of cutting its connection.
    message.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window, which is the game.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, and the caller goes on to wait for the process. Unflushed, the message
    // might stay here until that wait times out.
    xcb_flush(connection);
}

// The atoms of a window's _NET_WM_STATE, as the program itself set them.
QList<xcb_atom_t> windowStates(xcb_window_t window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    // Reads at most 32 items of four bytes from the start of the property, which is room for 32
    // atoms.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, internAtom(connection, "_NET_WM_STATE"),
                         XCB_ATOM_ATOM, 0, 32),
        nullptr);
    QList<xcb_atom_t> states;
    if (reply != nullptr) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length comes in bytes and an atom takes four. The list copies the atoms, so it
        // outlives the reply freed below. A window without the property gives an empty list.
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return states;
}

xcb_atom_t atom(const char* name)
{
    return internAtom(qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(),
                      name);
}

} // namespace

class RealWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void asksToOpenMaximized();
    void opensWithRingsLinesAndButtons_data();
    void opensWithRingsLinesAndButtons();
    void buttonsShowTheirCaptions();
    void startLightsTheFirstLights();
    void closingTheWindowEndsTheProgram();

private:
    QImage screen() const;
    // Takes a point relative to the window's top left corner. The alpha byte is forced to opaque
    // because a grab may not carry one, and the colours compared with are opaque. Each call grabs
    // the window's area anew.
    QRgb pixel(QPoint inWindow) const { return screen().pixel(inWindow) | 0xff000000; }
    // Which of lights 1 and 2 are red, read from one grab of the screen.
    QString redLights() const;

    QProcess game;
    QRect client;
    xcb_window_t windowId = 0;
};

void RealWindowTest::initTestCase()
{
    const QString executable = qEnvironmentVariable("KORMETH_EXECUTABLE");
    QVERIFY2(!executable.isEmpty(), "KORMETH_EXECUTABLE is not set");
    // Lets the game's own output, such as a sanitizer's report, appear in the test's log.
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(executable, {});
    QVERIFY(game.waitForStarted());

    // With --sync the search waits until a matching window is visible, for as long as runXdotool()
    // allows. If several match, the first line is taken.
    const QString id = runXdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QStringLiteral("^Kormeth$")})
                           .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!id.isEmpty(), "the game's window did not appear");
    windowId = id.toUInt();
    const QStringList shell =
        runXdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
            .split(QLatin1Char('\n'));
    // The --shell form prints one KEY=VALUE pair on each line, such as WIDTH=992. A key that is
    // absent reads as 0 below, so a failed query is caught by the size check.
    QHash<QString, int> values;
    for (const QString& line : shell) {
        values.insert(line.section(QLatin1Char('='), 0, 0),
                      line.section(QLatin1Char('='), 1).toInt());
    }
    client = QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                   values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    QVERIFY2(
        client.width() >= 992 && client.height() >= 615,
        qPrintable(QStringLiteral("window is %1x%2").arg(client.width()).arg(client.height())));

    // Wait for the first frame: the top of the highest blue ring.
    QTRY_VERIFY_WITH_TIMEOUT(pixel(pixels::ringTop(pixels::shape(7))) == Blue, 10000);
}

// With no window manager on this server the state is never applied; what
// the program asked for stays on its window for one to act on.
void RealWindowTest::asksToOpenMaximized()
{
    const QList<xcb_atom_t> states = windowStates(windowId);
    QVERIFY2(states.contains(atom("_NET_WM_STATE_MAXIMIZED_VERT")), "not maximized vertically");
    QVERIFY2(states.contains(atom("_NET_WM_STATE_MAXIMIZED_HORZ")), "not maximized horizontally");
}

// Leaves no process behind for another test, so this slot has to stay the last one declared.
void RealWindowTest::closingTheWindowEndsTheProgram()
{
    askToClose(windowId);
    QVERIFY(game.waitForFinished(20000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    // Under the sanitizers a leak found at exit makes this non-zero too.
    QCOMPARE(game.exitCode(), 0);
}

// Runs after failures too. It asks the program to end first and kills it if that takes more than
// five seconds.
void RealWindowTest::cleanupTestCase()
{
    if (game.state() == QProcess::NotRunning) {
        return;
    }
    game.terminate();
    if (!game.waitForFinished(5000)) {
        game.kill();
        game.waitForFinished();
    }
}

// Window 0 stands for the whole screen, so this shows what is really visible in the window's area,
// including anything lying over it. The coordinates are therefore the screen's.
QImage RealWindowTest::screen() const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, client.x(), client.y(), client.width(), client.height())
        .toImage();
}

void RealWindowTest::opensWithRingsLinesAndButtons_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");

    for (int light = 1; light <= 12; ++light) {
        const QRect box = pixels::shape(light);
        const QByteArray name = "Shape" + QByteArray::number(light);
        if (box.right() >= pixels::Form1Restored.width()) {
            continue; // past the restored window's edge
        }
        QTest::newRow(name + " centre") << pixels::centreOf(box) << White;
        // The same spot is tested on every shape: lights 6 to 10 show a blue ring there, the
        // others plain white.
        QTest::newRow(name + " ring")
            << pixels::ringTop(box) << (light >= 6 && light <= 10 ? Blue : White);
    }
    for (std::size_t index = 0; index < pixels::Lines.size(); ++index) {
        const QLine& line = pixels::Lines[index];
        if (line.x2() > pixels::Form1Restored.width()) {
            continue;
        }
        const QByteArray name = "Line" + QByteArray::number(static_cast<int>(index) + 1);
        QTest::newRow(name + " middle") << line.center() << Black;
        // Two rows up, because a line is three rows thick and the row just above its middle is
        // still black.
        QTest::newRow(name + " above") << line.center() - QPoint(0, 2) << White;
    }
    QTest::newRow("Text1, borderless and empty") << pixels::Text1.topLeft() + QPoint(2, 2) << White;
}

void RealWindowTest::opensWithRingsLinesAndButtons()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    QCOMPARE(QColor(pixel(point)), QColor(colour));
}

void RealWindowTest::buttonsShowTheirCaptions()
{
    const QImage image = screen();
    // Command2 runs past the restored window's bottom edge.
    const QRect command2 = pixels::Command2.intersected(QRect(QPoint(0, 0), client.size()));
    for (const QRect& button : {pixels::Command1, command2}) {
        int dark = 0;
        int face = 0;
        // Four pixels are left out on each side to keep the button's border out of the counts.
        for (int y = button.top() + 4; y < button.bottom() - 4; ++y) {
            for (int x = button.left() + 4; x < button.right() - 4; ++x) {
                const int grey = qGray(image.pixel(x, y));
                dark += grey < 80 ? 1 : 0;
                // Counts everything that is not pure white, caption included. More than half of
                // the button's area must be so, or the face would be as white as the window.
                face += grey < 255 ? 1 : 0;
            }
        }
        // A caption of two or four large Han characters, on a face that is not the window's white.
        QVERIFY2(dark > 400, qPrintable(QStringLiteral("%1 dark pixels").arg(dark)));
        QVERIFY2(face > button.width() * button.height() / 2,
                 qPrintable(QStringLiteral("%1 face pixels").arg(face)));
    }
}

// Gives "1", "2", "12" or "none". Both lights are read from one image, since two grabs could fall
// on either side of a change and report a state that was not on the screen.
QString RealWindowTest::redLights() const
{
    const QImage image = screen();
    QString red;
    for (int light : {1, 2}) {
        if ((image.pixel(pixels::centreOf(pixels::shape(light))) | 0xff000000) == Red) {
            red += QString::number(light);
        }
    }
    return red.isEmpty() ? QStringLiteral("none") : red;
}

void RealWindowTest::startLightsTheFirstLights()
{
    // The button's place is relative to the window, while xdotool moves the pointer in screen
    // coordinates.
    const QPoint start = client.topLeft() + pixels::Command1.center();
    runXdotool({QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
                QStringLiteral("click"), QStringLiteral("1")});

    // Each light alone, as one frame shows them.
    QTRY_COMPARE_WITH_TIMEOUT(redLights(), QStringLiteral("1"), 5000);
    // Light 1 must have been seen alone before this wait begins, so the order is checked too. Had
    // light 1 stayed lit, the text would be "12" and the wait would run out.
    QTRY_COMPARE_WITH_TIMEOUT(redLights(), QStringLiteral("2"), 5000);
}

QTEST_MAIN(RealWindowTest)
#include "tst_realwindow.moc"
