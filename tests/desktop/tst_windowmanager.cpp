// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real kormeth executable under a real window manager, which applies the
// maximized state the game asks for and puts its decorations around it.
#include "gameoracle.h"
#include "gameunderx.h"
#include "layoutpixels.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>

using kormeth::testing::GameUnderX;
namespace keysym = kormeth::testing::keysym;
namespace oracle = kormeth::testing::oracle;
namespace pixels = kormeth::testing::pixels;
using pixels::Red;
using pixels::White;

class WindowManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensMaximized();
    void restoresToItsDesignedSizeAndPlace();
    void showsRingsAndLines_data();
    void showsRingsAndLines();
    void buttonsWorkInsideTheDecorations();
    void closingTheWindowEndsTheProgram();

private:
    bool isMaximized() const;

    GameUnderX game;
};

void WindowManagerTest::initTestCase()
{
    const QString failure = game.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

bool WindowManagerTest::isMaximized() const
{
    const QList<xcb_atom_t> states = game.states();
    return states.contains(game.atom("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           states.contains(game.atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void WindowManagerTest::opensMaximized()
{
    QTRY_VERIFY_WITH_TIMEOUT(isMaximized(), 10000);
    // The window manager made it as wide as the screen, decorations aside.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTRY_VERIFY_WITH_TIMEOUT(game.clientArea().width() > screen.width() - 20, 10000);
    const QRect client = game.clientArea();
    qInfo("maximized client area %dx%d at (%d, %d) on a %dx%d screen", client.width(),
          client.height(), client.x(), client.y(), screen.width(), screen.height());
    QVERIFY(client.height() > screen.height() - 100);
}

void WindowManagerTest::restoresToItsDesignedSizeAndPlace()
{
    game.askToMaximize(false);
    QTRY_VERIFY_WITH_TIMEOUT(!isMaximized(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(game.clientArea().size(), pixels::Form1Restored.size(), 10000);
    const QRect client = game.clientArea();
    qInfo("restored client area %dx%d at (%d, %d)", client.width(), client.height(), client.x(),
          client.y());
    // The form's place is its outer corner, decorations included.
    if (qEnvironmentVariableIsSet("KORMETH_WINDOWS_EXECUTABLE")) {
        QEXPECT_FAIL("", "Wine gives no position hint, so the window manager places the window",
                     Continue);
    }
    QCOMPARE(game.frame().topLeft(), pixels::Form1Restored.topLeft());
}

void WindowManagerTest::showsRingsAndLines_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    for (const auto& [name, point, colour] : pixels::restoredWindowPixels()) {
        QTest::newRow(name.constData()) << point << colour;
    }
}

void WindowManagerTest::showsRingsAndLines()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    QTRY_COMPARE_WITH_TIMEOUT(QColor(game.pixel(point)), QColor(colour), 5000);
}

// Clicked through the server's input, as a hand would, with the window
// manager's frame around the window.
void WindowManagerTest::buttonsWorkInsideTheDecorations()
{
    // The first frame at the restored size.
    QTRY_COMPARE_WITH_TIMEOUT(game.pixel(pixels::centreOf(pixels::shape(1))), White, 10000);
    // Timed from before the click, so the run is never older than the timer:
    // light 1 seen red before a second has passed came on early, however
    // slowly the machine answers.
    QElapsedTimer sinceBeforeClick;
    sinceBeforeClick.start();
    game.click(pixels::Command1.center());
    const QPoint light1 = pixels::centreOf(pixels::shape(1));
    QTRY_COMPARE_WITH_TIMEOUT(game.pixel(light1), Red, 5000);
    const qint64 redAfter = sinceBeforeClick.elapsed();
    qInfo("light 1 red %lld ms after the click began", static_cast<long long>(redAfter));
    QVERIFY2(redAfter >= 1000, "light 1 came on before its second");

    QCOMPARE(game.visibleWindows(), 1);
    game.click(pixels::Command2.center());
    const double secondsToEnd = static_cast<double>(sinceBeforeClick.elapsed()) / 1000.0;
    QTRY_COMPARE_WITH_TIMEOUT(game.visibleWindows(), 2, 10000);
    if (qEnvironmentVariableIsSet("KORMETH_WINDOWS_EXECUTABLE")) {
        // On Windows Qt's message box copies its title, text and buttons on
        // Ctrl+C, a line each; elsewhere the AT-SPI test reads its text.
        game.pressKey('c', keysym::Control);
        QStringList copied;
        QTRY_VERIFY_WITH_TIMEOUT(
            (copied = game.clipboardText().split(QRegularExpression(QStringLiteral("\\r?\\n"))))
                .contains(QStringLiteral(" any key to continue")),
            5000);
        QVERIFY2(std::any_of(copied.cbegin(), copied.cend(),
                             [](const QString& line) { return line.trimmed() == u"OK"; }),
                 qPrintable(copied.join(u'|')));
    }
    // The result line is written in the text box.
    const QImage text = game.grab().copy(pixels::Text1);
    int dark = 0;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            dark += qGray(text.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    QVERIFY2(dark > 200, qPrintable(QStringLiteral("%1 dark pixels in Text1").arg(dark)));

    // The box's OK button has the focus.
    game.pressKey(keysym::Return);
    QTRY_COMPARE_WITH_TIMEOUT(game.visibleWindows(), 1, 10000);

    // The result line as text, copied out of the text box as a player would.
    game.click(pixels::Text1.center());
    game.pressKey('a', keysym::Control);
    game.pressKey('c', keysym::Control);
    QString line;
    std::optional<double> error;
    QTRY_VERIFY_WITH_TIMEOUT(
        (error = oracle::resultError((line = game.clipboardText()).toStdString())).has_value(),
        5000);
    qInfo("result line: %s", qPrintable(line));
    // End came between the first light and the moment it was clicked.
    QVERIFY2(*error >= 1.0 - 11.0 && *error <= secondsToEnd - 11.0, qPrintable(line));
}

void WindowManagerTest::closingTheWindowEndsTheProgram()
{
    game.askToClose();
    QVERIFY(game.process().waitForFinished(20000));
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
}

QTEST_MAIN(WindowManagerTest)
#include "tst_windowmanager.moc"
