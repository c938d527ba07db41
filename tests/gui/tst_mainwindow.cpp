// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layoutpixels.h"
#include "timingrun.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QFontInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace kormeth;
using namespace kormeth::testing;
namespace pixels = kormeth::testing::pixels;
using pixels::Black;
using pixels::Blue;
using pixels::Red;
using pixels::White;

// Tests the game's window as a player meets it: its opening look, the lights during a run, the
// result End writes, the message box, the keyboard and accessibility. WindowDriver owns the window
// and a fake clock; a test sets the reading, sends a tick or a click, then reads the lights or the
// text box. Ticks sent by hand make most steps independent of real time, though the running timer
// can add its own whenever the event loop runs. Readings are seconds since midnight, and a result
// is the time from Start to End less 11.
Q_DECLARE_METATYPE(QColor)

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    // Qt drops the filter by itself when either object is destroyed, so no removal is needed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on; true would swallow it and the widget would not paint.
        return false;
    }
};

} // namespace

// Groups the window's tests around one driver. QtTest calls init() and cleanup() around each
// function and each data row, so every case starts with a window on which Start has not been
// pressed. Functions ending in _data fill the table for the function of the same name.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithEveryControlInPlace_data();
    void opensWithEveryControlInPlace();
    void opensWithCaptionsFontsAndFocus();
    void opensWithLightsRingsAndLinesPainted_data();
    void opensWithLightsRingsAndLinesPainted();
    void nothingTicksBeforeTheFirstStart();

    void lightsFollowTheElapsedTime_data();
    void lightsFollowTheElapsedTime();
    void endWritesTheErrorAndTheLightsGoOnBehindTheMessageBox();
    void theMessageBoxClosesOnItsKeys_data();
    void theMessageBoxClosesOnItsKeys();
    void endBeforeAnyStartMeasuresFromMidnight();
    void everyEndWritesANewResultFromTheSameStart();
    void theBoxWaitsUnseenUntilEnd();
    void aBoxDueAsALightChangesWaitsForIt_data();
    void aBoxDueAsALightChangesWaitsForIt();
    void endRightAfterABoxIsAnsweredOpensANewOne_data();
    void endRightAfterABoxIsAnsweredOpensANewOne();
    void startDuringARunRestartsAndKeepsLitLightsLit();
    void typedTextIsReplacedNeverRead();
    void buttonsWorkFromTheKeyboard();
    void aPressCountsFromTheMomentItIsLetGo_data();
    void aPressCountsFromTheMomentItIsLetGo();
    void aPressCountsFromWhenThePlatformSawTheRelease_data();
    void aPressCountsFromWhenThePlatformSawTheRelease();

    void clockStepsDuringARunLeaveNothingStuck_data();
    void clockStepsDuringARunLeaveNothingStuck();

    void everyControlHasAChineseAccessibleName_data();
    void everyControlHasAChineseAccessibleName();
    void lightsAndTheResultReachAssistiveTechnology();

    void onlyChangedLightsAreRepainted();
    void unlitLightsFollowThePalette();
    void theWindowAndTheBoxShowTheGamesIcon();

private:
    std::unique_ptr<WindowDriver> driver;
};

void MainWindowTest::initTestCase()
{
    WindowDriver::prepareApplication();
}

void MainWindowTest::init()
{
    driver = std::make_unique<WindowDriver>();
    QVERIFY(QTest::qWaitForWindowExposed(driver->window.get()));
    // Focus and key tests need the active window; an exposed one need not have the focus yet.
    driver->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(driver->window.get()));
}

void MainWindowTest::cleanup()
{
    driver.reset();
    // The palette belongs to the application and outlives the window, so a test that changes it
    // would otherwise colour the windows of later tests.
    QApplication::setPalette(QPalette());
}

void MainWindowTest::opensWithEveryControlInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Text1") << "Text1" << pixels::Text1;
    QTest::newRow("Command1") << "Command1" << pixels::Command1;
    QTest::newRow("Command2") << "Command2" << pixels::Command2;
    for (int light = 1; light <= 12; ++light) {
        const QString name = QStringLiteral("Shape%1").arg(light);
        QTest::newRow(qPrintable(name)) << name << pixels::shape(light);
    }
}

void MainWindowTest::opensWithEveryControlInPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* widget = driver->window->findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
}

void MainWindowTest::opensWithCaptionsFontsAndFocus()
{
    MainWindow& window = *driver->window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kormeth"));
    // The installed desktop entry's name, which is also the Wayland app id
    // that docks and task switchers match the window against.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kormeth.Kormeth"));
    // family() returns the name that was asked for, even where that face is not installed, so this
    // holds on any machine.
    QCOMPARE(window.font().family(), QStringLiteral("宋体"));
    QCOMPARE(window.font().pointSizeF(), 21.75);

    QCOMPARE(driver->command1()->text(), QStringLiteral("启  动"));
    QCOMPARE(driver->command2()->text(), QStringLiteral("计时结束"));
    QVERIFY(driver->text1()->text().isEmpty());
    QVERIFY(!driver->text1()->hasFrame());
    QVERIFY(!driver->text1()->isReadOnly());

    for (QWidget* control :
         {static_cast<QWidget*>(driver->command1()), static_cast<QWidget*>(driver->command2())}) {
        QCOMPARE(control->font().family(), QStringLiteral("华文琥珀"));
        QCOMPARE(control->font().pointSizeF(), 36.0);
        QCOMPARE(control->font().weight(), QFont::Normal);
        QVERIFY(!control->font().italic());
        // Substituted where the face is missing, by a face with Chinese glyphs.
        QVERIFY2(QFontMetrics(control->font()).inFont(QChar(0x542F)),
                 qPrintable(QFontInfo(control->font()).family()));
    }
    QCOMPARE(driver->text1()->font().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(driver->text1()->font().pointSizeF(), 26.25);
    // U+8BEF is 误, a character of the result line.
    QVERIFY2(QFontMetrics(driver->text1()->font()).inFont(QChar(0x8BEF)),
             qPrintable(QFontInfo(driver->text1()->font()).family()));

    // A default or autoDefault button would be pressed by Return, which
    // buttonsWorkFromTheKeyboard() expects to do nothing.
    QVERIFY(!driver->command1()->isDefault() && !driver->command1()->autoDefault());
    QVERIFY(!driver->command2()->isDefault() && !driver->command2()->autoDefault());

    // Focus may arrive through the event loop after activation, so it is waited for.
    // buttonsWorkFromTheKeyboard() relies on this starting place and on the Tab order below.
    QTRY_VERIFY(driver->command1()->hasFocus());
    QCOMPARE(driver->command1()->nextInFocusChain(), driver->command2());
}

void MainWindowTest::opensWithLightsRingsAndLinesPainted_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");

    // Centres are white, rings blue only for the lights that never light.
    const QRect shape7 = pixels::shape(7);
    QTest::newRow("Shape1 centre") << pixels::centreOf(pixels::shape(1)) << White;
    // A white ring on a white window: the circle of a light that is designed to light up cannot be
    // seen while it is unlit.
    QTest::newRow("Shape1 ring") << pixels::ringTop(pixels::shape(1)) << White;
    QTest::newRow("Shape7 centre") << pixels::centreOf(shape7) << White;
    // The border's outer and inner edges are antialiased, a shade off pure;
    // the rows between are exact, the third only with a 3-pixel border.
    QTest::newRow("Shape7 ring, second row") << pixels::ringTop(shape7, 1) << Blue;
    QTest::newRow("Shape7 ring, third row") << pixels::ringTop(shape7, 2) << Blue;
    QTest::newRow("Shape7 inside the ring") << pixels::ringTop(shape7, 4) << White;
    QTest::newRow("Shape7 ring left") << shape7.topLeft() + QPoint(5, 32) << Blue;
    QTest::newRow("Shape7 box corner") << shape7.topLeft() + QPoint(1, 1) << White;
    QTest::newRow("Shape10 ring bottom") << pixels::shape(10).topLeft() + QPoint(36, 63) << Blue;
    const QLine line1 = pixels::Lines[0];
    QTest::newRow("Line1 start") << line1.p1() << Black;
    // The end point p2 is not part of the line, so the last black column is one before it, and
    // "past Line1" expects white at p2 itself.
    QTest::newRow("Line1 end") << line1.p2() - QPoint(1, 0) << Black;
    // With the centre row, the rows just above and below make the line three pixels thick; two
    // rows above is already window.
    QTest::newRow("Line1 above") << line1.center() - QPoint(0, 1) << Black;
    QTest::newRow("Line1 below") << line1.center() + QPoint(0, 1) << Black;
    QTest::newRow("past Line1") << line1.p2() << White;
    QTest::newRow("over Line1") << line1.center() - QPoint(0, 2) << White;
    QTest::newRow("Line6") << pixels::Lines[5].center() << Black;
    QTest::newRow("Line7") << pixels::Lines[6].center() << Black;
    QTest::newRow("window background") << QPoint(600, 300) << White;
}

void MainWindowTest::opensWithLightsRingsAndLinesPainted()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    const QImage image = driver->window->grab().toImage();
    // Logical points are used directly as image pixels, which holds at a device pixel ratio of 1.
    // HighDpiTest covers scaled screens.
    QCOMPARE(QColor(image.pixel(point)), QColor(colour));
}

void MainWindowTest::nothingTicksBeforeTheFirstStart()
{
    QVERIFY(!driver->timer1()->isActive());
    QCOMPARE(driver->timer1()->interval(), 10);
    QCOMPARE(driver->timer1()->timerType(), Qt::PreciseTimer);
    // Were the start taken as midnight, 5000 s would be long past the last light; a tick sent by
    // hand must leave the lights dark even so.
    driver->clock.reading = 5000.0F;
    driver->tick();
    QCOMPARE(driver->litLights(), 0U);
}

void MainWindowTest::lightsFollowTheElapsedTime_data()
{
    QTest::addColumn<float>("elapsed");
    QTest::addColumn<unsigned>("lit");

    // One light at a time: a light goes out as the next comes on, 5 goes out at 6 s, nothing is
    // lit until 11 s, and 12 goes out at 13 s.
    QTest::newRow("0.5 s") << 0.5F << lights({});
    QTest::newRow("1 s") << 1.0F << lights({1});
    QTest::newRow("2.5 s") << 2.5F << lights({2});
    QTest::newRow("4.5 s") << 4.5F << lights({4});
    QTest::newRow("5.2 s") << 5.2F << lights({5});
    QTest::newRow("6 s") << 6.0F << lights({});
    QTest::newRow("11 s") << 11.0F << lights({11});
    QTest::newRow("12.5 s") << 12.5F << lights({12});
    QTest::newRow("13 s") << 13.0F << lights({});
}

void MainWindowTest::lightsFollowTheElapsedTime()
{
    QFETCH(float, elapsed);
    QFETCH(unsigned, lit);
    // The start reading is arbitrary, as the lights depend on the time since then: an elapsed 2.5
    // here stands for a clock reading of 1002.5.
    driver->clickStart(1000.0F);
    QVERIFY(driver->timer1()->isActive());
    driver->setElapsed(elapsed);
    driver->tick();
    QCOMPARE(driver->litLights(), lit);
    // And it stays so, tick after tick.
    driver->tick();
    QCOMPARE(driver->litLights(), lit);
}

void MainWindowTest::endWritesTheErrorAndTheLightsGoOnBehindTheMessageBox()
{
    driver->clickStart(2000.0F);
    // 0.2 s short of the 11 s that count as a perfect stop, so the text must begin with -0.
    driver->setElapsed(10.8F);
    bool sawTheBox = false;
    // The function passed in runs while the box is open, and the box is gone when clickEnd()
    // returns. A failed check inside leaves just the function, but QtTest still records the
    // failure.
    QVERIFY(driver->clickEnd([&](QMessageBox& box) {
        sawTheBox = true;
        QCOMPARE(box.text(), QStringLiteral(" any key to continue"));
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QVERIFY(box.windowTitle().isEmpty());
        QCOMPARE(box.buttons().size(), 1);
        QVERIFY(box.button(QMessageBox::Ok) != nullptr);
        QVERIFY(box.isModal());
        QVERIFY(driver->text1()->text().startsWith(QStringLiteral("您的误差时间是-0.")));

        // The timer's own ticks reach the window while the box waits.
        QSignalSpy ticks(driver->timer1(), &QTimer::timeout);
        for (const auto& [elapsed, lit] :
             {std::pair{11.0F, lights({11})}, std::pair{12.0F, lights({12})},
              std::pair{13.0F, lights({})}}) {
            // The clock is moved first, so the next timeout already sees the new reading.
            driver->setElapsed(elapsed);
            ticks.clear();
            // wait() runs the event loop until another timeout, so this covers the real timer's
            // path to the lights, which hand-sent ticks bypass.
            QVERIFY(ticks.wait(5000));
            QCOMPARE(driver->litLights(), lit);
        }

        // End cannot be pressed again behind the box: a click on the window,
        // as the platform delivers it, is blocked.
        driver->setElapsed(13.5F);
        // The click goes to the window handle because modality is enforced there; sent straight to
        // the button it would get past the block.
        QTest::mouseClick(driver->window->windowHandle(), Qt::LeftButton, {},
                          driver->command2()->geometry().center());
        QCOMPARE(QApplication::activeModalWidget(), &box);
        // An End heard at 13.5 s would have written about 2.5, so the old -0. prefix shows that no
        // second result was made.
        QVERIFY(driver->text1()->text().startsWith(QStringLiteral("您的误差时间是-0.")));
    }));
    QVERIFY(sawTheBox);

    // Worked out in float from the same readings. Near 2011 floats lie about 0.00012 apart, so the
    // difference is not exactly -0.2 and the text must show what float arithmetic gives; the
    // tolerance below only confirms its size.
    const float error = 2010.8F - 2011.0F;
    QCOMPARE(driver->text1()->text(), QString::fromStdString(TimingRun::resultText(error)));
    QVERIFY(qAbs(error + 0.2F) < 0.001F);
    QVERIFY(driver->timer1()->isActive());
}

void MainWindowTest::theMessageBoxClosesOnItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    // Its one button is the default, the escape button and the focused one.
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
}

void MainWindowTest::theMessageBoxClosesOnItsKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);

    driver->clickStart(100.0F);
    driver->setElapsed(11.0F);
    // clickEnd() would answer the box itself; here the key under test has to do it.
    QTest::mouseClick(driver->command2(), Qt::LeftButton);
    // The pointer turns null once the box is destroyed, so the wait for null below checks that a
    // closed box is deleted and not merely hidden.
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::keyClick(box->windowHandle(), Qt::Key(key));
    if (closes) {
        QTRY_VERIFY(box.isNull());
    } else {
        // Gives a wrongly accepted key time to close the box before it is looked at.
        QTest::qWait(50);
        QVERIFY(box && box->isVisible());
        // The box is still open in this branch and must be closed before cleanup() destroys the
        // window.
        QVERIFY(WindowDriver::answerMessageBox());
    }
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是0秒"));
    QVERIFY(driver->timer1()->isActive());
}

void MainWindowTest::endBeforeAnyStartMeasuresFromMidnight()
{
    // Without a Start the run counts from 0, so the result is 45296.5 - 11 = 45285.5.
    driver->clock.reading = 45296.5F; // 12:34:56.5
    bool sawTheBox = false;
    QVERIFY(driver->clickEnd([&](QMessageBox&) { sawTheBox = true; }));
    QVERIFY(sawTheBox);
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是45285.5秒"));
    // End by itself must not set the timer going.
    QVERIFY(!driver->timer1()->isActive());
    QCOMPARE(driver->litLights(), 0U);
}

void MainWindowTest::everyEndWritesANewResultFromTheSameStart()
{
    driver->clickStart(500.0F);
    int boxes = 0;
    // Readings with exact binary fractions, so the texts can be compared whole. Measured from the
    // previous End instead of from Start, the second press would give 0.5 - 11 = -10.5 and not 0.
    const std::pair<float, const char*> presses[] = {{10.5F, "您的误差时间是-0.5秒"},
                                                     {11.0F, "您的误差时间是0秒"},
                                                     {11.25F, "您的误差时间是0.25秒"}};
    for (const auto& [elapsed, text] : presses) {
        driver->setElapsed(elapsed);
        QVERIFY(driver->clickEnd([&](QMessageBox&) { ++boxes; }));
        QCOMPARE(driver->text1()->text(), QString::fromUtf8(text));
    }
    QCOMPARE(boxes, 3);
}

void MainWindowTest::theBoxWaitsUnseenUntilEnd()
{
    // Start makes the box End shows; until then nothing of it is seen or
    // holds the window, however often Start is pressed.
    driver->clickStart(300.0F);
    driver->clickStart(300.5F);
    // Looks for the box among the window's children, since a hidden box is not the active modal
    // widget. The second Start must not leave two.
    auto boxes = driver->window->findChildren<QMessageBox*>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(!boxes.first()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), driver->command1());

    driver->setElapsed(11.0F);
    QVERIFY(driver->clickEnd());
    // Answering the box also deletes it, so boxes do not pile up under the window.
    QVERIFY(driver->window->findChildren<QMessageBox*>().isEmpty());
}

void MainWindowTest::aBoxDueAsALightChangesWaitsForIt_data()
{
    QTest::addColumn<float>("endAt");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<unsigned>("litOnceChanged");

    // The second column says whether the box is held back because a light is about to change. The
    // rows place the margin between 0.19 s (10.81 waits for 11) and 0.3 s (10.7 does not). The
    // dark at 6 s counts as a change too, while after 13 s there is none left to wait for.
    QTest::newRow("just before the mark") << 10.95F << true << lights({11});
    QTest::newRow("at the box's margin") << 10.81F << true << lights({11});
    QTest::newRow("just before the dark at six") << 5.9F << true << lights({});
    QTest::newRow("just before twelve") << 11.99F << true << lights({12});
    QTest::newRow("beyond the margin") << 10.7F << false << lights({});
    QTest::newRow("on the mark") << 11.0F << false << lights({11});
    QTest::newRow("after the last change") << 13.5F << false << lights({});
}

void MainWindowTest::aBoxDueAsALightChangesWaitsForIt()
{
    QFETCH(float, endAt);
    QFETCH(bool, waits);
    QFETCH(unsigned, litOnceChanged);

    // Visibility is checked as well, so a box that is merely prepared does not count as shown.
    const auto boxShown = [] {
        const QWidget* box = QApplication::activeModalWidget();
        return box != nullptr && box->isVisible();
    };
    driver->clickStart(1000.0F);
    driver->setElapsed(endAt);
    // Brings the lights up to the reading before End is pressed, so the "on the mark" row already
    // has light 11 lit.
    driver->tick();
    QTest::mouseClick(driver->command2(), Qt::LeftButton);
    // No event loop runs between the click and this check: a box that need not wait must be open
    // when the click returns.
    QCOMPARE(boxShown(), !waits);
    const QString result = driver->text1()->text();
    if (waits) {
        // Start and End go unheard while the box is due, as behind it.
        driver->setElapsed(endAt + 0.005F);
        // These clicks go straight to the buttons. Start would empty the text box and End would
        // write an error 0.005 s larger, so an unchanged text shows that neither was heard.
        QTest::mouseClick(driver->command1(), Qt::LeftButton);
        QTest::mouseClick(driver->command2(), Qt::LeftButton);
        QCOMPARE(driver->text1()->text(), result);
    }

    // Ticks as the timer sends them; the light changes on one, and the box
    // opens only some ticks after the screen shows it.
    int tick = 0;
    int changedOnTick = -1;
    // Not entered in the rows where the box is already open, which is why litOnceChanged matters
    // just to those that wait.
    while (!boxShown()) {
        ++tick;
        // 30 ticks are 0.3 s. From 10.81 the mark is about 19 ticks away, which leaves room for
        // the ticks after the change.
        QVERIFY2(tick <= 30, "the box never opened");
        // The cast comes first so that the division by 1000 is done in float; in integers 10 /
        // 1000 would be 0 and time would stand still.
        driver->setElapsed(endAt + static_cast<float>(tick) * MainWindow::TickIntervalMs / 1000);
        driver->tick();
        // Keeps the first tick that shows the change; later ticks must not move it, as the delay
        // is counted from there.
        if (changedOnTick < 0 && driver->litLights() == litOnceChanged) {
            changedOnTick = tick;
        }
    }
    if (waits) {
        QVERIFY2(changedOnTick > 0, "the box opened before the light changed");
        QCOMPARE_GE(tick - changedOnTick, MainWindow::FrameTicks);
        // And not much later: one tick more for a tick's phase, unknown when
        // End is pressed, and one for the clock's rounding.
        QCOMPARE_LE(tick - changedOnTick, MainWindow::FrameTicks + 2);
    }
    // The result belongs to the moment End was pressed, however long the box was held back.
    QCOMPARE(driver->text1()->text(), result);
    QVERIFY(WindowDriver::answerMessageBox());
}

void MainWindowTest::endRightAfterABoxIsAnsweredOpensANewOne_data()
{
    QTest::addColumn<float>("secondEndAt");

    // The next change is at 2 s: 1.5 is half a second away, outside the margin, while 1.9 is a
    // tenth away and inside it.
    QTest::newRow("the box opens at once") << 1.5F;
    QTest::newRow("the box waits for a light") << 1.9F;
}

void MainWindowTest::endRightAfterABoxIsAnsweredOpensANewOne()
{
    QFETCH(float, secondEndAt);

    driver->clickStart(700.0F);
    // 0.8 s before light 2, so the first box opens within the click and can be fetched on the next
    // line but one.
    driver->setElapsed(1.2F);
    QTest::mouseClick(driver->command2(), Qt::LeftButton);
    QPointer<QMessageBox> answered = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(answered != nullptr);
    // Answered, and End pressed again before the answered box is deleted.
    answered->button(QMessageBox::Ok)->click();
    // Answering only schedules the deletion. The old box must still exist here, or the second End
    // would not meet the case under test.
    QVERIFY(answered != nullptr);
    driver->setElapsed(secondEndAt);
    QTest::mouseClick(driver->command2(), Qt::LeftButton);
    // Deferred deletions are delivered by naming their event type; an ordinary processEvents()
    // call may leave them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(answered.isNull());

    for (int tick = 1; tick <= 30; ++tick) {
        driver->setElapsed(secondEndAt +
                           static_cast<float>(tick) * MainWindow::TickIntervalMs / 1000);
        driver->tick();
        // Deletes on each tick whatever has been scheduled, so a new box caught up in the old
        // one's clean-up would be gone by the final check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QWidget* box = QApplication::activeModalWidget();
    QVERIFY2(box != nullptr && box->isVisible(), "no box after the second End");
    QVERIFY(WindowDriver::answerMessageBox());
}

void MainWindowTest::startDuringARunRestartsAndKeepsLitLightsLit()
{
    driver->clickStart(700.0F);
    driver->setElapsed(3.5F);
    driver->tick();
    QCOMPARE(driver->litLights(), lights({3}));
    QVERIFY(driver->clickEnd());
    QVERIFY(!driver->text1()->text().isEmpty());

    // The new start is the very reading the old run stopped at, so the elapsed time falls from 3.5
    // to 0 with light 3 lit.
    driver->clickStart(703.5F);
    QVERIFY(driver->text1()->text().isEmpty());
    driver->tick();
    // Start clears the text but not the lights, and a tick at 0 s has no reason to put light 3
    // out.
    QCOMPARE(driver->litLights(), lights({3}));
    // Light 3 stays on beside lights 1 and 2 until the new run reaches 4 s, the moment that puts
    // it out.
    for (const auto& [elapsed, lit] :
         {std::pair{1.0F, lights({1, 3})}, std::pair{2.0F, lights({2, 3})},
          std::pair{4.0F, lights({4})}}) {
        driver->setElapsed(elapsed);
        driver->tick();
        QCOMPARE(driver->litLights(), lit);
    }
}

void MainWindowTest::typedTextIsReplacedNeverRead()
{
    QTest::keyClicks(driver->text1(), QStringLiteral("12345 "));
    // Chinese text has no keys of its own, so it is sent as the text of a single key event, much
    // as an input method would commit it.
    QTest::sendKeyEvent(QTest::Click, driver->text1(), Qt::Key_unknown, QStringLiteral("我赢了"),
                        Qt::NoModifier);
    QCOMPARE(driver->text1()->text(), QStringLiteral("12345 我赢了"));
    driver->clickStart(100.0F);
    QVERIFY(driver->text1()->text().isEmpty());

    // Typed during the run: the result must replace the 0, neither following it nor counting it.
    QTest::keyClicks(driver->text1(), QStringLiteral("0"));
    driver->setElapsed(11.0F);
    QVERIFY(driver->clickEnd());
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是0秒"));
}

void MainWindowTest::buttonsWorkFromTheKeyboard()
{
    driver->clock.reading = 300.0F;
    QTRY_VERIFY(driver->command1()->hasFocus());
    // Sent to the window and not to a button, so that the focus decides who gets the key.
    QTest::keyClick(driver->window->windowHandle(), Qt::Key_Space);
    QVERIFY(driver->timer1()->isActive());

    QTest::keyClick(driver->window->windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(driver->command2()->hasFocus());
    // 311.5 - 300 - 11 = 0.5.
    driver->clock.reading = 311.5F;
    QTest::keyClick(driver->window->windowHandle(), Qt::Key_Space);
    QVERIFY(WindowDriver::answerMessageBox());
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是0.5秒"));

    // Return does nothing: neither button is a default button.
    driver->clock.reading = 320.0F;
    // Start would empty the text and End would write 320 - 300 - 11 = 9, so the old 0.5 shows that
    // neither acted.
    QTest::keyClick(driver->window->windowHandle(), Qt::Key_Return);
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是0.5秒"));
}

void MainWindowTest::aPressCountsFromTheMomentItIsLetGo_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("slowToRedraw");
    for (const bool byKey : {false, true}) {
        for (const char* button : {"Command1", "Command2"}) {
            QTest::addRow("%s by %s", button, byKey ? "Space" : "mouse")
                << byKey << QString::fromLatin1(button);
        }
    }
}

// Makes repainting cost time on the fake clock and checks that neither press is dated by it. The
// filter sits on one button per row, so a late reading at Start and one at End show up separately.
void MainWindowTest::aPressCountsFromTheMomentItIsLetGo()
{
    QFETCH(bool, byKey);
    QFETCH(QString, slowToRedraw);
    // Each time the button draws itself a quarter second passes, as a slow
    // browser's drawing would.
    class SlowPaint : public QObject
    {
    public:
        explicit SlowPaint(FakeClock& clock) : clock_(clock) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                // A quarter second is exact in float and would appear in the result as -0.25 or
                // 0.25.
                clock_.reading += 0.25F;
            }
            return false;
        }

    private:
        FakeClock& clock_;
    } slowPaint(driver->clock);
    driver->window->findChild<QPushButton*>(slowToRedraw)->installEventFilter(&slowPaint);

    // Splits a click into press and release, with the clock set between them to the moment that
    // should count.
    const auto press = [&](QPushButton* button, ClockReading letGoAt) {
        if (byKey) {
            button->setFocus();
            QTest::keyPress(button, Qt::Key_Space);
        } else {
            QTest::mousePress(button, Qt::LeftButton);
        }
        // Lets the pressed button paint now. The time this adds is overwritten on the next line,
        // so just the painting caused by the release can disturb the result.
        QCoreApplication::processEvents();
        driver->clock.reading = letGoAt;
        if (byKey) {
            QTest::keyRelease(button, Qt::Key_Space);
        } else {
            QTest::mouseRelease(button, Qt::LeftButton);
        }
    };
    press(driver->command1(), 100.0F);
    QVERIFY(driver->timer1()->isActive());
    press(driver->command2(), 111.0F);
    QVERIFY(WindowDriver::answerMessageBox());
    // 111 - 100 - 11 = 0. Reading the clock after the repaint would give -0.25 for a late Start
    // and 0.25 for a late End.
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是0秒"));
}

void MainWindowTest::aPressCountsFromWhenThePlatformSawTheRelease_data()
{
    // The clock's readings as each button acts, and the release clock's.
    QTest::addColumn<ClockReading>("startActs");
    QTest::addColumn<ClockReading>("startLetGo");
    QTest::addColumn<ClockReading>("endActs");
    QTest::addColumn<ClockReading>("endLetGo");
    QTest::addColumn<QString>("result");
    // By the moments the buttons act, the rows would give -0.25, 0.5 and 0.625; by the release
    // moments they give 0, 0 and 0.25.
    QTest::newRow("Start seen late")
        << 100.25F << 100.0F << 111.0F << 111.0F << QStringLiteral("您的误差时间是0秒");
    QTest::newRow("End seen late")
        << 100.0F << 100.0F << 111.5F << 111.0F << QStringLiteral("您的误差时间是0秒");
    QTest::newRow("both seen late")
        << 100.125F << 100.0F << 111.75F << 111.25F << QStringLiteral("您的误差时间是0.25秒");
}

void MainWindowTest::aPressCountsFromWhenThePlatformSawTheRelease()
{
    QFETCH(ClockReading, startActs);
    QFETCH(ClockReading, startLetGo);
    QFETCH(ClockReading, endActs);
    QFETCH(ClockReading, endLetGo);
    QFETCH(QString, result);
    // It keeps the last release's moment: only a press may read it. It
    // outlives the window, which keeps it.
    static FakeClock releaseClock;
    driver->window->setReleaseClock(&releaseClock);

    // Set before the click, as the press takes its moment from this clock and not from the later
    // one given to clickStart().
    releaseClock.reading = startLetGo;
    driver->clickStart(startActs);
    // The lights must count from the release as well: in the first row, light 1 is due at 101, not
    // at 101.25. The release clock stands still meanwhile, so a tick that read it would not light
    // anything.
    driver->clock.reading = startLetGo + 0.99F;
    driver->tick();
    QVERIFY(!driver->isLit(1));
    driver->clock.reading = startLetGo + 1.0F;
    driver->tick();
    QVERIFY(driver->isLit(1));

    releaseClock.reading = endLetGo;
    driver->clock.reading = endActs;
    QVERIFY(driver->clickEnd());
    QCOMPARE(driver->text1()->text(), result);
}

void MainWindowTest::clockStepsDuringARunLeaveNothingStuck_data()
{
    QTest::addColumn<float>("step");
    QTest::addColumn<unsigned>("litRightAfter");

    // The clock is stepped 5.5 s into a run (light 5 lit).
    QTest::newRow("back 3 s") << -3.0F << lights({2, 5});
    // The run starts at 60000 and is at 60005.5 when stepped. Back 3 s leaves 2.5 s elapsed: light
    // 2 comes on, and 5 stays lit because its end at 6 s has not come. A step to before the start
    // puts light 5 out too.
    QTest::newRow("back an hour (summer time ends)") << -3600.0F << lights({});
    QTest::newRow("forward an hour (summer time starts)") << 3600.0F << lights({});
    // 5.5 + 5 = 10.5 s, in the dark stretch between 6 and 11 s.
    QTest::newRow("forward 5 s") << 5.0F << lights({});
    QTest::newRow("back past midnight") << -50000.0F << lights({});
}

void MainWindowTest::clockStepsDuringARunLeaveNothingStuck()
{
    QFETCH(float, step);
    QFETCH(unsigned, litRightAfter);

    driver->clickStart(60000.0F);
    driver->setElapsed(5.5F);
    driver->tick();
    QCOMPARE(driver->litLights(), lights({5}));

    driver->clock.reading += step;
    driver->tick();
    QCOMPARE(driver->litLights(), litRightAfter);
    // Time goes on from the stepped clock; nothing stays lit for good.
    for (int tick = 0; tick < 1500; ++tick) {
        // 1500 ticks add about 15 s, enough to carry the 2.5 s row past the last change at 13 s.
        // Near 60000 floats lie 1/256 s apart, so there each step is really 3/256 s and the total
        // some 17.6 s.
        driver->clock.reading += 0.01F;
        driver->tick();
    }
    QCOMPARE(driver->litLights(), lights({}));

    // And the next run measures as any other.
    driver->clickStart(61000.0F);
    driver->setElapsed(2.5F);
    driver->tick();
    QCOMPARE(driver->litLights(), lights({2}));
    driver->setElapsed(11.25F);
    QVERIFY(driver->clickEnd());
    QCOMPARE(driver->text1()->text(), QStringLiteral("您的误差时间是0.25秒"));
}

void MainWindowTest::everyControlHasAChineseAccessibleName_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("role");

    QTest::newRow("Command1") << "Command1"
                              << "启  动" << int(QAccessible::Button);
    QTest::newRow("Command2") << "Command2"
                              << "计时结束" << int(QAccessible::Button);
    QTest::newRow("Text1") << "Text1"
                           << "结果" << int(QAccessible::EditableText);
    for (int light = 1; light <= 12; ++light) {
        QTest::newRow(qPrintable(QStringLiteral("Shape%1").arg(light)))
            << QStringLiteral("Shape%1").arg(light) << QStringLiteral("指示灯 %1").arg(light)
            << int(QAccessible::Indicator);
    }
    // Line7 is the one marker line checked, with a plain Client role.
    QTest::newRow("Line7") << "Line7"
                           << "标记线 7" << int(QAccessible::Client);
}

void MainWindowTest::everyControlHasAChineseAccessibleName()
{
    QFETCH(QString, objectName);
    QFETCH(QString, accessibleName);
    QFETCH(int, role);
    auto* widget = driver->window->findChild<QWidget*>(objectName);
    QVERIFY(widget != nullptr);
    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(int(accessible->role()), role);
}

void MainWindowTest::lightsAndTheResultReachAssistiveTechnology()
{
    // Fetched once and read again after each change: the interface must report the light's present
    // state, not a copy from when it was made.
    QAccessibleInterface* light3 = QAccessible::queryAccessibleInterface(driver->shape(3));
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(driver->text1());
    QVERIFY(!light3->state().checked);
    // 灭 means unlit and 亮, further down, lit; the description says in words what the checked state
    // says to programs.
    QCOMPARE(light3->text(QAccessible::Description), QStringLiteral("灭"));

    driver->clickStart(100.0F);
    driver->setElapsed(3.5F);
    driver->tick();
    QVERIFY(light3->state().checked);
    QVERIFY(light3->state().checkable);
    QCOMPARE(light3->text(QAccessible::Description), QStringLiteral("亮"));

    driver->setElapsed(11.5F);
    driver->tick();
    QVERIFY(driver->clickEnd());
    QCOMPARE(result->text(QAccessible::Value), QStringLiteral("您的误差时间是0.5秒"));
    // At 11.5 s the run is long past 4 s, so light 3 must be reported unlit again.
    QVERIFY(!light3->state().checked);
}

void MainWindowTest::onlyChangedLightsAreRepainted()
{
    // Held by pointer because a QObject can be neither copied nor moved into a vector.
    std::vector<std::unique_ptr<PaintCounter>> counters;
    for (int light = 1; light <= 12; ++light) {
        counters.push_back(std::make_unique<PaintCounter>(driver->shape(light)));
    }
    const auto paintedLights = [&] {
        unsigned painted = 0;
        for (int light = 1; light <= 12; ++light) {
            // Light n is bit n, so light 1 alone gives 2. The mask can then be compared directly
            // with lights().
            painted |= counters[static_cast<std::size_t>(light - 1)]->paints > 0 ? 1U << light : 0;
        }
        return painted;
    };
    const auto resetCounters = [&] {
        for (auto& counter : counters) {
            counter->paints = 0;
        }
    };

    // Ticks are sent by hand and paint at once, so no event loop runs between
    // the counts and the ticks they count.
    driver->clickStart(900.0F);
    // Past the last change, so this first tick settles the lights and the ten that follow have
    // nothing to alter.
    driver->setElapsed(20.0F);
    driver->tick();
    resetCounters();
    for (int tick = 0; tick < 10; ++tick) {
        driver->tick();
    }
    QCOMPARE(paintedLights(), 0U);

    driver->clickStart(1000.0F);
    // Drops whatever the click on Start caused, leaving the paints of the next tick alone in the
    // count.
    resetCounters();
    driver->setElapsed(1.0F);
    driver->tick();
    QCOMPARE(paintedLights(), lights({1}));
    // Light 1 set unlit and lit again by the rows of one tick: nothing to paint.
    resetCounters();
    driver->setElapsed(1.5F);
    driver->tick();
    QCOMPARE(paintedLights(), 0U);
}

void MainWindowTest::unlitLightsFollowThePalette()
{
    const QColor dark(30, 30, 40);
    const QColor text(220, 220, 220);
    // Starts from the current palette so that the roles not set below keep their values.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, dark);
    palette.setColor(QPalette::Text, text);
    // The other text roles apart, so a line drawn in any of them shows.
    palette.setColor(QPalette::WindowText, QColor(200, 0, 200));
    palette.setColor(QPalette::ButtonText, QColor(0, 200, 200));
    palette.setColor(QPalette::BrightText, QColor(200, 200, 0));
    QApplication::setPalette(palette);

    // Lights designed with the system colour take it; the white ones stay white.
    QTRY_COMPARE(driver->shape(4)->shownColour(), dark);
    QCOMPARE(driver->shape(6)->shownColour(), dark);
    QCOMPARE(driver->shape(12)->shownColour(), dark);
    QCOMPARE(driver->shape(1)->shownColour(), QColor(Qt::white));
    QCOMPARE(driver->shape(5)->shownColour(), QColor(Qt::white));
    const QImage image = driver->window->grab().toImage();
    QCOMPARE(QColor(image.pixel(pixels::centreOf(pixels::shape(7)))), dark);
    // The window's background is a fixed white and must not follow the scheme, unlike the unlit
    // lights on it.
    QCOMPARE(QColor(image.pixel(600, 300)), QColor(Qt::white));
    // The marker lines are in the scheme's text colour.
    for (const QLine& line : pixels::Lines) {
        // A line that runs beyond the right edge of the grabbed window is left out; its centre
        // might lie outside the image.
        if (line.x2() <= image.width()) {
            QCOMPARE(QColor(image.pixel(line.center())), text);
        }
    }

    // Switched off later, every light takes the system colour.
    driver->clickStart(100.0F);
    // One tick straight to 13 s: lights 1, 5 and 11 are switched off without having been lit in
    // this run, and that alone replaces the designed white of 1 and 5.
    driver->setElapsed(13.0F);
    driver->tick();
    QCOMPARE(driver->shape(1)->shownColour(), dark);
    QCOMPARE(driver->shape(5)->shownColour(), dark);
    QCOMPARE(driver->shape(11)->shownColour(), dark);
}

void MainWindowTest::theWindowAndTheBoxShowTheGamesIcon()
{
    // Drawn from the game's SVG, whose first light, red, sits at (22, 86)
    // of 128: Qt's own logo has no red.
    const auto showsTheGamesIcon = [](const QIcon& icon, int size) {
        const QImage drawn = icon.pixmap(size, size).toImage();
        // pixmap() may return something smaller than asked, so the width is checked before the
        // pixel is read. Whole-number division scales the point: at 16 px it is (2, 10), at 32 px
        // (5, 21).
        return drawn.width() == size && drawn.pixel(22 * size / 128, 86 * size / 128) == Red;
    };
    for (const int size : {16, 32, 64}) {
        QVERIFY2(
            showsTheGamesIcon(driver->window->windowIcon(), size),
            qPrintable(QStringLiteral("the window's icon at %1 px is not the game's").arg(size)));
    }
    // Stays false if the box never opens, so a missing box fails as surely as a wrong icon.
    bool boxShowsIt = false;
    QVERIFY(driver->clickEnd(
        [&](QMessageBox& box) { boxShowsIt = showsTheGamesIcon(box.windowIcon(), 32); }));
    QVERIFY2(boxShowsIt, "the message box's icon is not the game's");
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
