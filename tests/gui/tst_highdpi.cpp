// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a scaled screen: the test's environment sets QT_SCALE_FACTOR.
#include "layoutpixels.h"
#include "windowdriver.h"

#include <QTest>
#include <cmath>

using namespace kormeth;
using namespace kormeth::testing;
using pixels::Black;
using pixels::Blue;
using pixels::White;

// Grabs the window at a device pixel ratio above 1 and checks that the layout stays put in logical
// units while rings and lines land on the scaled pixels. init() builds a new window and stores its
// image and ratio before each function and data row; the pixel tests read that image through
// device() and edge(), which depend on the ratio.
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
    // The device pixel that holds a logical point, hence floor: at a ratio of 1.5, 10.5 becomes
    // 15.75 and lies in pixel 15.
    int device(qreal logical) const { return static_cast<int>(std::floor(logical * ratio)); }
    // The device boundary nearest a logical one, hence round: at a ratio of 1.5, 5 becomes 7.5 and
    // then 8.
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
    // At a ratio of 1 the pixel checks would pass without testing any scaling.
    QVERIFY2(ratio > 1, "run me with QT_SCALE_FACTOR set");
    QCOMPARE(image.width(), edge(driver->window->width()));
}

void HighDpiTest::cleanup()
{
    driver.reset();
}

void HighDpiTest::controlsKeepTheirLogicalPlaces()
{
    QCOMPARE(driver->command1()->geometry(), pixels::Command1);
    QCOMPARE(driver->text1()->geometry(), pixels::Text1);
    QCOMPARE(driver->shape(7)->geometry(), pixels::shape(7));
}

void HighDpiTest::ringsAndLinesLandOnTheirScaledPixels_data()
{
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QRgb>("colour");

    // Logical pixel centres, half a pixel in from their corners.
    const QPointF half(0.5, 0.5);
    const QRect shape7 = pixels::shape(7);
    QTest::newRow("Shape7 centre") << pixels::centreOf(shape7) + half << White;
    QTest::newRow("Shape7 ring top") << pixels::ringTop(shape7) + half << Blue;
    QTest::newRow("Shape7 ring left") << shape7.topLeft() + QPointF(5.5, 32.5) << Blue;
    QTest::newRow("Shape10 ring bottom")
        << pixels::shape(10).topLeft() + QPointF(36.5, 63.5) << Blue;
    QTest::newRow("Shape7 box corner") << QPointF(shape7.topLeft() + QPoint(1, 1)) << White;
    // QLine::center() is a whole pixel position; half a pixel down puts the point in the middle of
    // its row, while x is far from either end and needs no shift.
    QTest::newRow("Line1") << pixels::Lines[0].center() + QPointF(0, 0.5) << Black;
    QTest::newRow("Line6") << pixels::Lines[5].center() + QPointF(0, 0.5) << Black;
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
    // Line1 covers the logical rows around its own: every device row inside
    // is pure black, the rows on either side pure white.
    const QLine line1 = pixels::Lines[0];
    const int top = edge(line1.y1() - 1);
    // The first row past the line. With y1 = 100 at a ratio of 2, top is 198 and bottom 204, so
    // the loop reads rows 198 to 203.
    const int bottom = edge(line1.y1() + 2);
    const int x = device(line1.center().x());
    for (int y = top; y < bottom; ++y) {
        QCOMPARE(QColor(image.pixel(x, y)), QColor(Black));
    }
    QCOMPARE(QColor(image.pixel(x, top - 1)), QColor(White));
    QCOMPARE(QColor(image.pixel(x, bottom)), QColor(White));
    // And it ends sharp on its last column.
    const int row = device(line1.y1() + 0.5);
    // x2 is the first logical column past the line, so its scaled edge is the first white pixel
    // and the one before it the last black.
    QCOMPARE(QColor(image.pixel(edge(line1.x2()) - 1, row)), QColor(Black));
    QCOMPARE(QColor(image.pixel(edge(line1.x2()), row)), QColor(White));
}

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
