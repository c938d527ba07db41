// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the real kormeth executable on an X server and checks what reaches
// the screen, from outside the program.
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

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Black = 0xff000000;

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

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// What a window manager sends when the user closes a window.
void askToClose(xcb_window_t window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

QPoint centreOfShape(int left, int top)
{
    return {left + 36, top + 32};
}

} // namespace

class RealWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensWithRingsLinesAndButtons_data();
    void opensWithRingsLinesAndButtons();
    void buttonsShowTheirCaptions();
    void startLightsTheFirstLights();
    void closingTheWindowEndsTheProgram();

private:
    QImage screen() const;
    QRgb pixel(QPoint inWindow) const { return screen().pixel(inWindow) | 0xff000000; }

    QProcess game;
    QRect client;
    xcb_window_t windowId = 0;
};

void RealWindowTest::initTestCase()
{
    const QString executable = qEnvironmentVariable("KORMETH_EXECUTABLE");
    QVERIFY2(!executable.isEmpty(), "KORMETH_EXECUTABLE is not set");
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(executable, {});
    QVERIFY(game.waitForStarted());

    const QString id = runXdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QStringLiteral("^Kormeth$")})
                           .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!id.isEmpty(), "the game's window did not appear");
    windowId = id.toUInt();
    const QStringList shell =
        runXdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
            .split(QLatin1Char('\n'));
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
    QTRY_VERIFY_WITH_TIMEOUT(pixel({552 + 36, 32 + 1}) == Blue, 10000);
}

void RealWindowTest::closingTheWindowEndsTheProgram()
{
    askToClose(windowId);
    QVERIFY(game.waitForFinished(20000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    // Under the sanitizers a leak found at exit makes this non-zero too.
    QCOMPARE(game.exitCode(), 0);
}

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

    const QPoint shapes[] = {{32, 224}, {112, 168}, {192, 120}, {280, 88},  {368, 64},  {456, 48},
                             {552, 32}, {640, 48},  {728, 72},  {808, 104}, {904, 128}, {984, 168}};
    for (int light = 1; light <= 12; ++light) {
        const QPoint box = shapes[light - 1];
        const QByteArray name = "Shape" + QByteArray::number(light);
        if (box.x() + 73 > 992) {
            continue; // past the restored window's edge
        }
        QTest::newRow(name + " centre") << centreOfShape(box.x(), box.y()) << White;
        QTest::newRow(name + " ring")
            << QPoint(box.x() + 36, box.y() + 1) << (light >= 6 && light <= 10 ? Blue : White);
    }
    const QLine lines[] = {{40, 320, 104, 320},  {120, 256, 184, 256}, {200, 216, 264, 216},
                           {288, 176, 352, 176}, {368, 152, 432, 152}, {904, 216, 968, 216}};
    for (std::size_t index = 0; index < std::size(lines); ++index) {
        const QLine& line = lines[index];
        const QByteArray name = "Line" + QByteArray::number(static_cast<int>(index) + 1);
        QTest::newRow(name + " middle") << QPoint((line.x1() + line.x2()) / 2, line.y1()) << Black;
        QTest::newRow(name + " above")
            << QPoint((line.x1() + line.x2()) / 2, line.y1() - 2) << White;
    }
    QTest::newRow("Text1, borderless and empty") << QPoint(90, 418) << White;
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
    for (const QRect& button : {QRect(752, 400, 209, 81), QRect(752, 536, 209, 60)}) {
        int dark = 0;
        int face = 0;
        for (int y = button.top() + 4; y < button.bottom() - 4; ++y) {
            for (int x = button.left() + 4; x < button.right() - 4; ++x) {
                const int grey = qGray(image.pixel(x, y));
                dark += grey < 80 ? 1 : 0;
                face += grey < 255 ? 1 : 0;
            }
        }
        // A caption of two or four large Han characters, on a face that is not the window's white.
        QVERIFY2(dark > 400, qPrintable(QStringLiteral("%1 dark pixels").arg(dark)));
        QVERIFY2(face > button.width() * button.height() / 2,
                 qPrintable(QStringLiteral("%1 face pixels").arg(face)));
    }
}

void RealWindowTest::startLightsTheFirstLights()
{
    const QPoint start = client.topLeft() + QPoint(752 + 104, 400 + 40);
    runXdotool({QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
                QStringLiteral("click"), QStringLiteral("1")});

    const QPoint light1 = centreOfShape(32, 224);
    const QPoint light2 = centreOfShape(112, 168);
    QTRY_VERIFY_WITH_TIMEOUT(pixel(light1) == Red, 5000);
    QCOMPARE(QColor(pixel(light2)), QColor(White));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(light2) == Red, 5000);
    QCOMPARE(QColor(pixel(light1)), QColor(White));
}

QTEST_MAIN(RealWindowTest)
#include "tst_realwindow.moc"
