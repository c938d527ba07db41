// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the real kormeth executable on an X server and checks what reaches
// the screen, from outside the program.
#include "gameunderx.h"
#include "layoutpixels.h"

#include <QTest>

using kormeth::testing::GameUnderX;
namespace pixels = kormeth::testing::pixels;
using pixels::Blue;
using pixels::Red;
using pixels::White;

class RealWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void asksToOpenMaximized();
    void opensWithRingsLinesAndButtons_data();
    void opensWithRingsLinesAndButtons();
    void buttonsShowTheirCaptions();
    void startLightsTheFirstLights();
    void closingTheWindowEndsTheProgram();

private:
    // Which of lights 1 and 2 are red, read from one grab of the screen.
    QString redLights() const;

    GameUnderX game;
    QRect client;
};

void RealWindowTest::initTestCase()
{
    const QString failure = game.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    client = game.clientArea();
    QVERIFY2(
        client.width() >= 992 && client.height() >= 615,
        qPrintable(QStringLiteral("window is %1x%2").arg(client.width()).arg(client.height())));

    // Wait for the first frame: the top of the highest blue ring.
    QTRY_VERIFY_WITH_TIMEOUT(game.pixel(pixels::ringTop(pixels::shape(7))) == Blue, 10000);
}

// With no window manager on this server the state is never applied; what
// the program asked for stays on its window for one to act on.
void RealWindowTest::asksToOpenMaximized()
{
    const QList<xcb_atom_t> states = game.states();
    QVERIFY2(states.contains(game.atom("_NET_WM_STATE_MAXIMIZED_VERT")),
             "not maximized vertically");
    QVERIFY2(states.contains(game.atom("_NET_WM_STATE_MAXIMIZED_HORZ")),
             "not maximized horizontally");
}

void RealWindowTest::closingTheWindowEndsTheProgram()
{
    game.askToClose();
    QVERIFY(game.process().waitForFinished(20000));
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    // Under the sanitizers a leak found at exit makes this non-zero too.
    QCOMPARE(game.process().exitCode(), 0);
}

void RealWindowTest::opensWithRingsLinesAndButtons_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");

    for (const auto& [name, point, colour] : pixels::restoredWindowPixels()) {
        QTest::newRow(name.constData()) << point << colour;
    }
}

void RealWindowTest::opensWithRingsLinesAndButtons()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    QCOMPARE(QColor(game.pixel(point)), QColor(colour));
}

void RealWindowTest::buttonsShowTheirCaptions()
{
    const QImage image = game.grab();
    // Command2 runs past the restored window's bottom edge.
    const QRect command2 = pixels::Command2.intersected(QRect(QPoint(0, 0), client.size()));
    for (const QRect& button : {pixels::Command1, command2}) {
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

QString RealWindowTest::redLights() const
{
    const QImage image = game.grab();
    QString red;
    for (int light : {1, 2}) {
        if (image.pixel(pixels::centreOf(pixels::shape(light))) == Red) {
            red += QString::number(light);
        }
    }
    return red.isEmpty() ? QStringLiteral("none") : red;
}

void RealWindowTest::startLightsTheFirstLights()
{
    game.click(pixels::Command1.center());

    // Each light alone, as one frame shows them.
    QTRY_COMPARE_WITH_TIMEOUT(redLights(), QStringLiteral("1"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(redLights(), QStringLiteral("2"), 5000);
}

QTEST_MAIN(RealWindowTest)
#include "tst_realwindow.moc"
