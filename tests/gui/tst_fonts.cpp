// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption renders in Chinese in some installed face, whichever faces
// the machine has, and the layout does not move.
#include "layoutpixels.h"
#include "windowdriver.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace kormeth;
using namespace kormeth::testing;

// Asks Qt to lay out the captions and a sample result line in the fonts the window's controls
// really carry, then looks for missing glyphs in the runs that come back. The window is built once
// in initTestCase() and shared by the later functions, none of which changes it. The last function
// compares control geometry with fixed rectangles, so a substituted face that pushed a control
// about would show.
class FontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyCaptionHasItsGlyphs_data();
    void everyCaptionHasItsGlyphs();
    void layoutDoesNotDependOnTheFaces();

private:
    std::unique_ptr<WindowDriver> driver;
};

void FontsTest::initTestCase()
{
    WindowDriver::prepareApplication();
    driver = std::make_unique<WindowDriver>();
    QVERIFY(QTest::qWaitForWindowExposed(driver->window.get()));
    qInfo("fontconfig file: %s",
          qPrintable(qEnvironmentVariable("FONTCONFIG_FILE", QStringLiteral("(system)"))));
}

void FontsTest::everyCaptionHasItsGlyphs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("Start") << "Command1"
                           << "启  动";
    QTest::newRow("End") << "Command2"
                         << "计时结束";
    QTest::newRow("result line") << "Text1"
                                 << "您的误差时间是-0.2000122秒";
    QTest::newRow("window font") << "Form1"
                                 << "宋体";
}

void FontsTest::everyCaptionHasItsGlyphs()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    // findChild() searches only below the window and cannot return the window itself, so the Form1
    // row needs its own branch.
    QWidget* widget = control == QLatin1String("Form1")
                          ? driver->window.get()
                          : driver->window->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);

    QTextLayout layout(text, widget->font());
    // glyphRuns() has nothing to give until a line has been created between beginLayout() and
    // endLayout().
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    // Font fallback splits the text into one run per face, so a single caption may name several
    // faces here.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        faces << run.rawFont().familyName();
        for (const quint32 glyph : run.glyphIndexes()) {
            // Glyph 0 is the empty box a face draws for a character it lacks.
            QVERIFY2(glyph != 0,
                     qPrintable(
                         QStringLiteral("a missing glyph in %1").arg(run.rawFont().familyName())));
        }
    }
    // With no runs the loop above checks nothing; this keeps an empty layout from passing.
    QVERIFY(!faces.isEmpty());
    qInfo("%s drawn in %s", qPrintable(control), qPrintable(faces.join(QStringLiteral(", "))));
}

void FontsTest::layoutDoesNotDependOnTheFaces()
{
    QCOMPARE(driver->command1()->geometry(), pixels::Command1);
    QCOMPARE(driver->command2()->geometry(), pixels::Command2);
    QCOMPARE(driver->text1()->geometry(), pixels::Text1);
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
