// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a native Wayland client under a real compositor. Weston's
// headless output takes no input from outside, so this test opens the game's
// window itself, as the program does, presses Start through the widget, and
// judges what the compositor shows from weston-screenshooter's pictures.
#include "application.h"
#include "layoutpixels.h"
#include "mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kormeth;
namespace pixels = kormeth::testing::pixels;
using pixels::Black;
using pixels::Blue;
using pixels::Red;
using pixels::White;

class WaylandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensMaximized();
    void showsRingsAndLinesAtTheirPlaces_data();
    void showsRingsAndLinesAtTheirPlaces();
    void startLightsLightOneAfterOneSecond();

private:
    // The compositor's whole output, as weston-screenshooter takes it; the
    // game's event loop runs meanwhile.
    QImage output();
    // Where the window's client area begins in a picture, found from the top
    // of the highest ring.
    static std::optional<QPoint> clientOrigin(const QImage& image);

    std::unique_ptr<MainWindow> window;
    QImage opening;
    QPoint origin;
};

void WaylandTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    setUpApplication();
    window = std::make_unique<MainWindow>();
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QElapsedTimer waited;
    waited.start();
    // The window is in place once two pictures in a row find it at the same
    // spot with the ring in its full colour.
    std::optional<QPoint> found;
    std::optional<QPoint> previous;
    const QPoint ring = pixels::ringTop(pixels::shape(7));
    while (waited.elapsed() < 15000) {
        opening = output();
        QVERIFY(!opening.isNull());
        found = clientOrigin(opening);
        if (found && opening.pixel(*found + ring) == Blue && found == previous) {
            break;
        }
        previous = found;
        QTest::qWait(50);
    }
    QVERIFY2(found && found == previous && opening.pixel(*found + ring) == Blue,
             "the window never showed its rings in one place on the output");
    origin = *found;
    qInfo("output %dx%d, client area at (%d, %d)", opening.width(), opening.height(), origin.x(),
          origin.y());
}

void WaylandTest::cleanupTestCase()
{
    window.reset();
}

QImage WaylandTest::output()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QSignalSpy finished(&shooter, &QProcess::finished);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForStarted(5000)) {
        qWarning("weston-screenshooter did not start: %s", qPrintable(shooter.errorString()));
        return {};
    }
    if (!finished.wait(10000)) {
        shooter.kill();
        shooter.waitForFinished();
        qWarning("weston-screenshooter took more than 10 s; weston needs --debug and the "
                 "pixman renderer for it");
        return {};
    }
    const QStringList pictures =
        QDir(folder.path()).entryList({QStringLiteral("wayland-screenshot-*.png")});
    if (shooter.exitCode() != 0 || pictures.size() != 1) {
        qWarning("weston-screenshooter exited with %d and left %lld pictures", shooter.exitCode(),
                 static_cast<long long>(pictures.size()));
        return {};
    }
    return QImage(folder.filePath(pictures.first())).convertToFormat(QImage::Format_RGB32);
}

std::optional<QPoint> WaylandTest::clientOrigin(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (pixels::isMostly(image.pixel(x, y), Blue)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0) {
            // The first blue row is the top of Shape7's ring, centred on its middle.
            return QPoint((first + last) / 2, y) - pixels::ringTop(pixels::shape(7), 0);
        }
    }
    return std::nullopt;
}

// Maximized, the white client area reaches the output's right and bottom
// edges, but for the decoration's thin border; restored, it would end 992
// and 615 pixels from its corner, with the desktop showing beyond.
void WaylandTest::opensMaximized()
{
    const int margin = 8;
    const QPoint right(opening.width() - margin, origin.y() + 300);
    const QPoint bottom(origin.x() + 600, opening.height() - margin);
    QVERIFY2(right.x() > origin.x() + pixels::Form1Restored.width(), "the output is too narrow");
    QVERIFY2(bottom.y() > origin.y() + pixels::Form1Restored.height(), "the output is too low");
    QCOMPARE(QColor(opening.pixel(right)), QColor(White));
    QCOMPARE(QColor(opening.pixel(bottom)), QColor(White));
    QVERIFY2(origin.x() <= margin,
             qPrintable(QStringLiteral("client area starts at x = %1").arg(origin.x())));
    QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
}

void WaylandTest::showsRingsAndLinesAtTheirPlaces_data()
{
    QTest::addColumn<QPoint>("inClient");
    QTest::addColumn<QRgb>("colour");

    for (int light = 6; light <= 10; ++light) {
        const QByteArray name = "Shape" + QByteArray::number(light);
        QTest::newRow(name + " ring") << pixels::ringTop(pixels::shape(light)) << Blue;
        QTest::newRow(name + " centre") << pixels::centreOf(pixels::shape(light)) << White;
    }
    for (std::size_t index = 0; index < pixels::Lines.size(); ++index) {
        const QByteArray name = "Line" + QByteArray::number(static_cast<int>(index) + 1);
        const QLine& line = pixels::Lines[index];
        QTest::newRow(name + " middle") << line.center() << Black;
        QTest::newRow(name + " above") << line.center() - QPoint(0, 2) << White;
    }
    QTest::newRow("Shape1, unlit and unseen") << pixels::centreOf(pixels::shape(1)) << White;
}

void WaylandTest::showsRingsAndLinesAtTheirPlaces()
{
    QFETCH(QPoint, inClient);
    QFETCH(QRgb, colour);
    QCOMPARE(QColor(opening.pixel(origin + inClient)), QColor(colour));
}

// Pictures taken while the run goes on: none that was finished before one
// second had passed shows light 1 red, and one a little later does.
void WaylandTest::startLightsLightOneAfterOneSecond()
{
    auto* start = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(start != nullptr);
    const QPoint light1 = pixels::centreOf(pixels::shape(1));

    QElapsedTimer sinceStart;
    sinceStart.start();
    QTest::mouseClick(start, Qt::LeftButton);
    int earlyPictures = 0;
    qint64 firstRed = -1;
    while (firstRed < 0 && sinceStart.elapsed() < 5000) {
        const QImage picture = output();
        QVERIFY(!picture.isNull());
        const qint64 taken = sinceStart.elapsed();
        // Found again in each picture, should the window have moved.
        const std::optional<QPoint> client = clientOrigin(picture);
        QVERIFY2(client, "the window's rings are gone from the output");
        const bool red = picture.pixel(*client + light1) == Red;
        if (red) {
            firstRed = taken;
        } else if (taken < 1000) {
            ++earlyPictures;
        }
        QVERIFY2(taken >= 1000 || !red,
                 qPrintable(QStringLiteral("light 1 red %1 ms after Start").arg(taken)));
    }
    QVERIFY2(firstRed >= 1000, "light 1 never came on");
    qInfo("%d pictures within the first second showed light 1 dark; the first showing it red "
          "was done %lld ms after Start",
          earlyPictures, static_cast<long long>(firstRed));
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
