// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formlayout.h"
#include "indicatorlight.h"
#include "layoutpixels.h"

#include <QTest>

using namespace kormeth;
namespace pixels = kormeth::testing::pixels;

// Checks the layout arithmetic without opening a window: twip rectangles and lines against the
// expected pixels, marker lines against the lights above them, and the circle drawn in a light's
// box. The tables come from the game's layout and the expected values from the test's own pixel
// constants, so a change to one needs a matching change to the other.
class FormLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twipsBecomePixels_data();
    void twipsBecomePixels();
    void everyMarkerLineLiesBelowItsLight();
    void circleFitsTheSmallerSideOfItsBox_data();
    void circleFitsTheSmallerSideOfItsBox();
};

void FormLayoutTest::twipsBecomePixels_data()
{
    QTest::addColumn<QRect>("converted");
    QTest::addColumn<QRect>("pixels");

    QTest::newRow("Form1 restored")
        << layout::Form1.restoredClientArea.toPixels() << pixels::Form1Restored;
    QTest::newRow("Text1") << layout::Text1.box.toPixels() << pixels::Text1;
    QTest::newRow("Command1") << layout::Command1.box.toPixels() << pixels::Command1;
    QTest::newRow("Command2") << layout::Command2.box.toPixels() << pixels::Command2;
    for (const layout::ShapeLayout& shape : layout::Shapes) {
        QTest::newRow(shape.objectName) << shape.toPixels() << pixels::shape(shape.light);
    }
    for (std::size_t index = 0; index < layout::Lines.size(); ++index) {
        const QLine line = layout::Lines[index].toPixels();
        // A QRect serves here just to carry a line's two end points through the shared columns.
        QTest::newRow(layout::Lines[index].objectName)
            << QRect(line.p1(), line.p2())
            << QRect(pixels::Lines[index].p1(), pixels::Lines[index].p2());
    }
    // At 15 twips a pixel, 7 is 0.47 and 22 is 1.47, which round down to 0 and 1; 8 is 0.53 and 23
    // is 1.53, which round up to 1 and 2.
    QTest::newRow("odd twips round")
        << layout::TwipRect{7, 8, 22, 23}.toPixels() << QRect(0, 1, 1, 2);
}

void FormLayoutTest::twipsBecomePixels()
{
    QFETCH(QRect, converted);
    QFETCH(QRect, pixels);
    QCOMPARE(converted, pixels);
}

void FormLayoutTest::everyMarkerLineLiesBelowItsLight()
{
    // Light numbers, counted from 1, in the order of layout::Lines; a line added there needs an
    // entry here.
    const int below[] = {1, 2, 3, 4, 5, 11, 12};
    for (std::size_t index = 0; index < layout::Lines.size(); ++index) {
        const QLine line = layout::Lines[index].toPixels();
        const QRect light = layout::Shapes[static_cast<std::size_t>(below[index] - 1)].toPixels();
        QVERIFY2(line.y1() == line.y2(), layout::Lines[index].objectName);
        // QRect::bottom() is the last row inside the box, so a greater y is truly outside it.
        QVERIFY2(line.y1() > light.bottom(), layout::Lines[index].objectName);
        QVERIFY2(line.y1() - light.bottom() < light.height(), layout::Lines[index].objectName);
        QCOMPARE(line.dx(), 64);
    }
}

void FormLayoutTest::circleFitsTheSmallerSideOfItsBox_data()
{
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<qreal>("border");
    QTest::addColumn<QRectF>("outline");

    // The side is the smaller one less the border, 65 - 3 = 62, and it is centred: (73 - 62) / 2 =
    // 5.5 and (65 - 62) / 2 = 1.5.
    QTest::newRow("light box") << QSizeF(73, 65) << 3.0 << QRectF(5.5, 1.5, 62, 62);
    QTest::newRow("tall box") << QSizeF(40, 60) << 2.0 << QRectF(1, 11, 38, 38);
    QTest::newRow("square, hairline") << QSizeF(10, 10) << 0.0 << QRectF(0, 0, 10, 10);
}

void FormLayoutTest::circleFitsTheSmallerSideOfItsBox()
{
    QFETCH(QSizeF, box);
    QFETCH(qreal, border);
    QFETCH(QRectF, outline);
    QCOMPARE(IndicatorLight::outline(box, border), outline);
}

// No application object is created, which is enough because no widget is constructed.
QTEST_APPLESS_MAIN(FormLayoutTest)
#include "tst_formlayout.moc"
