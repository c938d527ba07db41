// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "formlayout.h"
#include "formsetup.h"
#include "indicatorlight.h"
#include "markerline.h"
#include "palettecolour.h"
#include "pressbutton.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace kormeth {

MainWindow::MainWindow(const TimeOfDayClock* clock, QWidget* parent)
    : QWidget(parent), pressClock_(clock != nullptr ? *clock : systemClock_),
      run_(pressClock_, *this)
{
    buildControls();

    connect(startButton_, &QPushButton::clicked, this, &MainWindow::onStartClicked);
    connect(endButton_, &QPushButton::clicked, this, &MainWindow::onEndClicked);
    connect(tickTimer_, &QTimer::timeout, this, &MainWindow::onTimerTick);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    setUpForm(*this, layout::Form1);

    for (std::size_t index = 0; index < layout::Shapes.size(); ++index) {
        const layout::ShapeLayout& shape = layout::Shapes[index];
        auto* light = new IndicatorLight(shape.border, shape.fill, layout::ShapeBorderPixels, this);
        light->setObjectName(QString::fromLatin1(shape.objectName));
        light->setAccessibleName(QStringLiteral("指示灯 %1").arg(shape.light));
        light->setGeometry(shape.toPixels());
        lights_[index] = light;
    }
    for (std::size_t index = 0; index < layout::Lines.size(); ++index) {
        const layout::LineLayout& stroke = layout::Lines[index];
        auto* line =
            new MarkerLine(stroke.toPixels(), layout::LineWidthPixels, layout::LineColour, this);
        line->setObjectName(QString::fromLatin1(stroke.objectName));
        line->setAccessibleName(QStringLiteral("标记线 %1").arg(index + 1));
    }

    resultBox_ = placeControl(new QLineEdit(this), layout::Text1);
    resultBox_->setFrame(false);
    resultBox_->setAccessibleName(QStringLiteral("结果"));
    startButton_ = placeControl(new PressButton(pressClock_, this), layout::Command1);
    endButton_ = placeControl(new PressButton(pressClock_, this), layout::Command2);
    // Neither is a default button, so Return presses nothing: a stray key
    // must not start a run or end one. Space presses the focused button.
    for (QPushButton* button : {startButton_, endButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(startButton_, endButton_);
    setTabOrder(endButton_, resultBox_);
    startButton_->setFocus();
    // Again once the window is up: a browser's page activates the window
    // while it is still hidden, and its focus then lands elsewhere.
    QTimer::singleShot(0, startButton_, [this] { startButton_->setFocus(); });

    tickTimer_ = new QTimer(this);
    tickTimer_->setObjectName(QString::fromLatin1(layout::Timer1Name));
    tickTimer_->setTimerType(Qt::PreciseTimer);
    tickTimer_->setInterval(TickIntervalMs);
}

void MainWindow::setLightColour(LightId light, LightColour colour)
{
    if (light < FirstLight || light > LastLight) {
        return;
    }
    lights_[static_cast<std::size_t>(light - FirstLight)]->setColour(colour);
}

void MainWindow::setReleaseClock(const TimeOfDayClock* clock)
{
    pressClock_.setReleaseClock(clock);
}

void MainWindow::onStartClicked()
{
    // A box End asked for holds the window as if it were shown already.
    if (ticksUntilBox_ > 0) {
        return;
    }
    resultBox_->setText(QString());
    run_.Start();
    tickTimer_->start();
    prepareBox();
}

void MainWindow::onTimerTick()
{
    run_.Tick();
    // Only the colours the tick ended with reach the screen, and only where
    // they changed.
    QRegion changed;
    for (IndicatorLight* light : lights_) {
        if (light->commitColourNeedsRepaint()) {
            changed += light->geometry();
        }
    }
    // Painted now: update() would wait for the platform's next frame timer,
    // some 5 ms, and the light would come on late.
    if (!changed.isEmpty()) {
        repaint(changed);
    }
    if (ticksUntilBox_ > 0 && --ticksUntilBox_ == 0) {
        prepareBox();
        box_->show();
    }
}

void MainWindow::onEndClicked()
{
    if (ticksUntilBox_ > 0) {
        return;
    }
    const ClockReading error = run_.Stop();
    resultBox_->setText(QString::fromStdString(TimingRun::resultText(error)));
    // Shown modal and left to the main loop rather than run in a loop of its
    // own, which a browser page cannot nest: the ticks go on while it waits,
    // and End cannot be pressed again until it is answered.
    prepareBox();
    const ClockReading untilChange = run_.secondsUntilNextChange();
    if (tickTimer_->isActive() && untilChange < BoxOpeningSeconds) {
        // The tick that paints the change comes at most one interval after
        // it is due.
        const auto ticksToChange =
            static_cast<int>(std::ceil(untilChange * 1000.0F / TickIntervalMs));
        ticksUntilBox_ = ticksToChange + 1 + FrameTicks;
        return;
    }
    box_->show();
}

void MainWindow::prepareBox()
{
    if (box_) {
        return;
    }
    // Made while a run starts, when no light is due, so that End only shows
    // it: making it holds the event loop for tens of milliseconds in a
    // browser, and End is pressed just when light 11 is due. No title of its
    // own: the platform shows the application's name. The leading space is
    // part of the text the game has always shown.
    box_ = new QMessageBox(QMessageBox::NoIcon, QString(), QStringLiteral(" any key to continue"),
                           QMessageBox::Ok, this);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    // Forgotten once answered, not once deleted, which comes later: an End
    // pressed in between would show the box on its way out.
    connect(box_, &QDialog::finished, this, [this] { box_ = nullptr; });
    box_->setWindowModality(Qt::ApplicationModal);
    box_->ensurePolished();
    box_->adjustSize();
}

} // namespace kormeth
