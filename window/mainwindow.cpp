// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "formlayout.h"
#include "formsetup.h"
#include "indicatorlight.h"
#include "markerline.h"
#include "palettecolour.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace kormeth {

MainWindow::MainWindow(const TimeOfDayClock* clock, QWidget* parent)
    : QWidget(parent), run_(clock != nullptr ? *clock : systemClock_, *this)
{
    buildControls();

    connect(command1_, &QPushButton::clicked, this, &MainWindow::onStartClicked);
    connect(command2_, &QPushButton::clicked, this, &MainWindow::onEndClicked);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::onTimerTick);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    setUpForm(*this, layout::Form1);

    for (std::size_t index = 0; index < layout::Shapes.size(); ++index) {
        const layout::ShapeSpec& spec = layout::Shapes[index];
        auto* shape = new IndicatorLight(spec.border, spec.fill, layout::ShapeBorderPixels, this);
        shape->setObjectName(QString::fromLatin1(spec.objectName));
        shape->setAccessibleName(QStringLiteral("指示灯 %1").arg(spec.light));
        shape->setGeometry(spec.toPixels());
        shapes_[index] = shape;
    }
    for (std::size_t index = 0; index < layout::Lines.size(); ++index) {
        const layout::LineSpec& spec = layout::Lines[index];
        auto* line =
            new MarkerLine(spec.toPixels(), layout::LineWidthPixels, layout::LineColour, this);
        line->setObjectName(QString::fromLatin1(spec.objectName));
        line->setAccessibleName(QStringLiteral("标记线 %1").arg(index + 1));
    }

    text1_ = placeControl(new QLineEdit(this), layout::Text1);
    text1_->setFrame(false);
    text1_->setAccessibleName(QStringLiteral("结果"));
    command1_ = placeControl(new QPushButton(this), layout::Command1);
    command2_ = placeControl(new QPushButton(this), layout::Command2);
    // Neither is a default button, so Return presses nothing: a stray key
    // must not start a run or end one. Space presses the focused button.
    for (QPushButton* button : {command1_, command2_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(command1_, command2_);
    setTabOrder(command2_, text1_);
    command1_->setFocus();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QString::fromLatin1(layout::Timer1Name));
    timer1_->setTimerType(Qt::PreciseTimer);
    timer1_->setInterval(layout::Timer1IntervalMs);
}

void MainWindow::setLightColour(LightId light, LightColour colour)
{
    if (light < FirstLight || light > LastLight) {
        return;
    }
    shapes_[static_cast<std::size_t>(light - FirstLight)]->setColour(colour);
}

void MainWindow::onStartClicked()
{
    text1_->setText(QString());
    run_.Start();
    timer1_->start();
}

void MainWindow::onTimerTick()
{
    run_.Tick();
    // Only the colours the tick ended with reach the screen, and only where
    // they changed.
    QRegion changed;
    for (IndicatorLight* shape : shapes_) {
        if (shape->commitColourNeedsRepaint()) {
            changed += shape->geometry();
        }
    }
    // Painted now: update() would wait for the platform's next frame timer,
    // some 5 ms, and the light would come on late.
    if (!changed.isEmpty()) {
        repaint(changed);
    }
}

void MainWindow::onEndClicked()
{
    const ClockReading error = run_.Stop();
    text1_->setText(QString::fromStdString(TimingRun::resultText(error)));
    // No title of its own: the platform shows the application's name. Opened
    // from a click, not from the timer, so the ticks go on while it waits.
    // The leading space is part of the text the game has always shown.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral(" any key to continue"),
                    QMessageBox::Ok, this);
    box.exec();
}

} // namespace kormeth
