// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a scaled screen: the test's environment sets QT_SCALE_FACTOR.
#include "windowdriver.h"

#include <QTest>
#include <cmath>

using namespace kormeth;
using namespace kormeth::testing;

namespace {

// Checks that the window keeps its logical layout on a scaled screen and that its shapes land on
// the matching device pixels. Before each test init() opens a new window, grabs it into image and
// notes the scale in ratio; the tests then turn logical positions into places in that image with
// device() and edge().
constexpr QRgb White = 0xffffffff;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Black = 0xff000000;

} // namespace

class HighDpiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void controlsKeepTheirLogicalPlaces();
    void ringsAndLinesLandOnTheirScaledPixels_data();
    void ringsAndLinesLandOnTheirScaledPixels();
    void linesAreSharp();

private:
    // Rounds down, to the device pixel that contains a logical point: at a ratio of 1.5, 320.5
    // becomes 480.75 and so row 480.
    int device(qreal logical) const { return static_cast<int>(std::floor(logical * ratio)); }
    // Rounds to the nearest device boundary, for where a shape begins or ends: at 1.5, 319 becomes
    // 478.5 and so 479.
    int edge(qreal logical) const { return static_cast<int>(std::round(logical * ratio)); }

    std::unique_ptr<WindowDriver> driver;
    QImage image;
    qreal ratio = 1;
};

void HighDpiTest::initTestCase()
{
    WindowDriver::prepareApplication();
}

void HighDpiTest::init()
{
    driver = std::make_unique<WindowDriver>();
    QVERIFY(QTest::qWaitForWindowExposed(driver->window.get()));
    const QPixmap grabbed = driver->window->grab();
    ratio = grabbed.devicePixelRatio();
    image = grabbed.toImage();
    // At a ratio of 1 the tests would pass without showing anything about scaling.
    QVERIFY2(ratio > 1, "run me with QT_SCALE_FACTOR set");
    QCOMPARE(image.width(), edge(driver->window->width()));
}

void HighDpiTest::cleanup()
{
    driver.reset();
}

// Widget geometry is in logical pixels, so these numbers hold at any scale.
void HighDpiTest::controlsKeepTheirLogicalPlaces()
{
    QCOMPARE(driver->command1()->geometry(), QRect(752, 400, 209, 81));
    QCOMPARE(driver->text1()->geometry(), QRect(88, 416, 481, 113));
    QCOMPARE(driver->shape(7)->geometry(), QRect(552, 32, 73, 65));
}

void HighDpiTest::ringsAndLinesLandOnTheirScaledPixels_data()
{
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QRgb>("colour");

    // Each point is the box's corner plus an offset inside it; 36.5 and 32.5 are the middle of a
    // box 73 wide and 65 high.
    QTest::newRow("Shape7 centre") << QPointF(552 + 36.5, 32 + 32.5) << White;
    QTest::newRow("Shape7 ring top") << QPointF(552 + 36.5, 32 + 1.5) << Blue;
    QTest::newRow("Shape7 ring left") << QPointF(552 + 5.5, 32 + 32.5) << Blue;
    QTest::newRow("Shape10 ring bottom") << QPointF(808 + 36.5, 104 + 63.5) << Blue;
    QTest::newRow("Shape7 box corner") << QPointF(552 + 1, 32 + 1) << White;
    QTest::newRow("Line1") << QPointF(70, 320.5) << Black;
    QTest::newRow("Line6") << QPointF(930, 216.5) << Black;
    QTest::newRow("window") << QPointF(600, 300) << White;
}

void HighDpiTest::ringsAndLinesLandOnTheirScaledPixels()
{
    QFETCH(QPointF, logical);
    QFETCH(QRgb, colour);
    QCOMPARE(QColor(image.pixel(device(logical.x()), device(logical.y()))), QColor(colour));
}

void HighDpiTest::linesAreSharp()
{
    // Line1 covers logical rows 319 to 321: every device row inside is pure
    // black, the rows on either side pure white.
    const int top = edge(319);
    // One past the last logical row, so the loop's end is exclusive: at 1.5 it runs over device
    // rows 479 to 482.
    const int bottom = edge(322);
    const int x = device(70);
    for (int y = top; y < bottom; ++y) {
        QCOMPARE(QColor(image.pixel(x, y)), QColor(Black));
    }
    QCOMPARE(QColor(image.pixel(x, top - 1)), QColor(White));
    QCOMPARE(QColor(image.pixel(x, bottom)), QColor(White));
    // And it ends sharp on its last column.
    QCOMPARE(QColor(image.pixel(edge(104) - 1, device(320.5))), QColor(Black));
    // The first column past the line; a smoothed edge would leave it grey.
    QCOMPARE(QColor(image.pixel(edge(104), device(320.5))), QColor(White));
}

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
