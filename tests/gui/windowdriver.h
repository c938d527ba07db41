// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "application.h"
#include "fakeclock.h"
#include "indicatorlight.h"
#include "layoutpixels.h"
#include "mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace kormeth::testing {

// A window on a fake clock, with its controls found by name as a player
// would see them.
class WindowDriver
{
public:
    // What main() sets up before the window exists.
    static void prepareApplication() { setUpApplication(); }

    WindowDriver() : window(std::make_unique<MainWindow>(&clock))
    {
        window->resize(1100, 700);
        window->show();
    }

    template <typename Widget> Widget* control(const char* name) const
    {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }

    QLineEdit* text1() const { return control<QLineEdit>("Text1"); }
    QPushButton* command1() const { return control<QPushButton>("Command1"); }
    QPushButton* command2() const { return control<QPushButton>("Command2"); }
    QTimer* timer1() const { return control<QTimer>("Timer1"); }
    IndicatorLight* shape(int light) const
    {
        return window->findChild<IndicatorLight*>(QStringLiteral("Shape%1").arg(light));
    }

    // Judged by the colour it shows, not by its state: a lit light painted in
    // any colour but red is not lit to the player.
    bool isLit(int light) const { return shape(light)->shownColour().rgb() == pixels::Red; }

    // The lights lit on the screen, as a bit set: bit n is light n.
    unsigned litLights() const
    {
        unsigned lit = 0;
        for (int light = 1; light <= 12; ++light) {
            if (isLit(light)) {
                lit |= 1U << light;
            }
        }
        return lit;
    }

    void setElapsed(ClockReading seconds) { clock.reading = startReading + seconds; }

    // One tick of Timer1 now, through the timer's own event, as the event
    // loop would deliver it; nothing when the timer is not running.
    void tick()
    {
        QTimer* timer = timer1();
        if (timer->isActive()) {
            QTimerEvent event(timer->timerId());
            QCoreApplication::sendEvent(timer, &event);
        }
    }

    void clickStart(ClockReading at)
    {
        startReading = at;
        clock.reading = at;
        QTest::mouseClick(command1(), Qt::LeftButton);
    }

    // Clicks End and answers the message box it opens; `whileOpen` runs
    // while the box is open, which is then closed whatever `whileOpen` found.
    // False if no box opened.
    bool clickEnd(const std::function<void(QMessageBox&)>& whileOpen = {})
    {
        QTest::mouseClick(command2(), Qt::LeftButton);
        return answerMessageBox(whileOpen);
    }

    // Waits for the open message box, runs `whileOpen`, presses its OK and
    // waits until it is gone. The main loop runs meanwhile, as it does for a
    // player. False if no box opened.
    static bool answerMessageBox(const std::function<void(QMessageBox&)>& whileOpen = {})
    {
        QPointer<QMessageBox> box;
        const bool opened = QTest::qWaitFor([&] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box != nullptr && box->isVisible();
        });
        if (!opened) {
            return false;
        }
        if (whileOpen) {
            whileOpen(*box);
        }
        if (box) {
            box->button(QMessageBox::Ok)->click();
        }
        return QTest::qWaitFor([&] { return box.isNull(); });
    }

    FakeClock clock;
    ClockReading startReading = 0.0F;
    std::unique_ptr<MainWindow> window;
};

constexpr unsigned lights(std::initializer_list<int> numbers)
{
    unsigned bits = 0;
    for (const int number : numbers) {
        bits |= 1U << number;
    }
    return bits;
}

} // namespace kormeth::testing
