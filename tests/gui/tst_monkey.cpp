// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of random player actions on the real window; afterwards it must
// still keep time and show the right lights.
#include "windowdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <random>

using namespace kormeth;
using namespace kormeth::testing;

// Plays a reproducible mix of clicks, keys, pastes, resizes, palette changes and clock jumps on
// one window, then two known runs on that same window, so an ordinary Start has to overcome
// whatever state the noise left behind.
class MonkeyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void survivesRandomPlay();
};

void MonkeyTest::initTestCase()
{
    WindowDriver::prepareApplication();
}

void MonkeyTest::survivesRandomPlay()
{
    WindowDriver driver;
    QVERIFY(QTest::qWaitForWindowExposed(driver.window.get()));

    // Every message box End opens is answered at once.
    int boxesClosed = 0;
    // A modal box keeps input from the window until it is answered. This timer answers from
    // whichever event loop is running, including one the box itself starts. Being declared after
    // boxesClosed, it is destroyed first, so the captured reference stays valid.
    QTimer closer;
    closer.setInterval(1);
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
            ++boxesClosed;
        }
    });
    closer.start();

    const QString megabyte(1 << 20, QChar(u'秒'));
    const QStringList texts = {
        QStringLiteral("您的误差时间是-0.25秒"),                              // a result line
        QStringLiteral("\t\x01\x02\x1b\x7f"),                                 // controls
        QStringLiteral("\U0001F600\U0001F44D\U0001F3FD\U0001F1E8\U0001F1F3"), // emoji
        QStringLiteral("שלום עולם مرحبا"),                                    // right to left
        QStringLiteral("\u202e\u200f\u0301\uFEFF"), // marks, a lone accent
        QString(3000, QLatin1Char('9')),            // a long line
    };
    const Qt::Key keys[] = {Qt::Key_Space,   Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Tab,
                            Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Backspace};

    // The fixed seed gives the same numbers on each run, so a failure can be repeated. The closer
    // draws none, which keeps the timing of message boxes from shifting the sequence.
    std::mt19937 random(20261222);
    // Returns 0 to below - 1; below must be positive, since 0 would divide by zero.
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    QWindow* handle = driver.window->windowHandle();
    constexpr int events = 4000;
    for (int event = 0; event < events; ++event) {
        // Cases 2 and 3 share the keys and default takes 11, 12 and 13, so time moves on in three
        // events out of fourteen.
        switch (pick(14)) {
        case 0:
            QTest::mouseClick(driver.command1(), Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(driver.command2(), Qt::LeftButton);
            break;
        case 2:
        case 3:
            // Sent to the QWindow rather than to a widget, so whatever has the focus at that
            // moment receives the key.
            QTest::keyClick(handle, keys[pick(std::size(keys))]);
            break;
        case 4:
            driver.text1()->setFocus();
            // The characters travel in the event's text, so no key code is needed for emoji or
            // right-to-left letters.
            QTest::sendKeyEvent(QTest::Click, driver.text1(), Qt::Key_unknown,
                                texts[pick(texts.size())], Qt::NoModifier);
            break;
        case 5:
            driver.text1()->setFocus();
            // One paste in twenty is the string of 1048576 characters.
            QGuiApplication::clipboard()->setText(pick(20) == 0 ? megabyte
                                                                : texts[pick(texts.size())]);
            QTest::keyClick(driver.text1(), Qt::Key_V, Qt::ControlModifier);
            break;
        case 6:
            driver.window->resize(1 + pick(1300), 1 + pick(900));
            break;
        case 7:
            if (pick(2) == 0) {
                driver.window->showMinimized();
            } else {
                driver.window->showNormal();
            }
            break;
        case 8: {
            QPalette palette;
            if (pick(2) == 0) {
                // The low 24 bits give one byte each for red, green and blue; text and background
                // may come out alike.
                palette.setColor(QPalette::Base, QColor::fromRgb(random() & 0xffffff));
                palette.setColor(QPalette::Text, QColor::fromRgb(random() & 0xffffff));
            }
            QApplication::setPalette(palette);
            break;
        }
        // 8640000 hundredths make 24 hours, so the reading lands between 0 and 86399.99 seconds.
        case 9:
            // The clock jumps, either way, anywhere in the day.
            driver.clock.reading = static_cast<float>(random() % 8640000) / 100.0F;
            break;
        case 10:
            QTest::mouseClick(driver.text1(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(pick(481), pick(113)));
            break;
        default:
            // Adds 0 to 2.99 seconds, then ticks one to five times: the loop counts down through
            // 0, so pick(5) == 0 still ticks once.
            driver.clock.reading += static_cast<float>(pick(300)) / 100.0F;
            for (int ticks = pick(5); ticks >= 0; --ticks) {
                driver.tick();
            }
            break;
        }
        if (event % 500 == 0) {
            QCoreApplication::processEvents();
        }
    }
    // Stopped here so that it cannot press OK on the box that clickEnd deals with below.
    closer.stop();
    qInfo("%d random events, %d message boxes closed", events, boxesClosed);

    QApplication::setPalette(QPalette());
    // The last random event may have left the window minimised, and the wait for exposure would
    // then fail.
    driver.window->showNormal();
    driver.window->resize(1100, 700);
    QVERIFY(QTest::qWaitForWindowExposed(driver.window.get()));

    // Still keeping time: a fresh run shows the schedule's lights, and End
    // writes a proper result line.
    driver.clickStart(50000.0F);
    driver.setElapsed(13.5F);
    driver.tick();
    QCOMPARE(driver.litLights(), lights({}));
    driver.clickStart(50020.0F);
    // Counted from the second Start at 50020; a run still counting from 50000 would be at 24.5
    // seconds here.
    driver.setElapsed(4.5F);
    driver.tick();
    QCOMPARE(driver.litLights(), lights({4}));
    // The result is elapsed time minus 11: 10.75 - 11 = -0.25. Quarter seconds are exact in a
    // float even near 50000, where neighbouring values lie 1/256 apart.
    driver.setElapsed(10.75F);
    QVERIFY(driver.clickEnd());
    QCOMPARE(driver.text1()->text(), QStringLiteral("您的误差时间是-0.25秒"));
    // End finishes the run but must leave timer1 going.
    QVERIFY(driver.timer1()->isActive());
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
