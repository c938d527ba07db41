// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "indicatorview.h"
#include "pressclock.h"
#include "systemclock.h"
#include "timingrun.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLineEdit;
class QMessageBox;
class QPushButton;
class QTimer;

namespace kormeth {

class IndicatorLight;

// The game's one window. It owns the controls and the run, and only passes
// events on: the run decides what the lights show and what the error is.
class MainWindow final : public QWidget, public IndicatorView
{
    Q_OBJECT

public:
    // Without a clock the system's time of day is used.
    explicit MainWindow(const TimeOfDayClock* clock = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setLightColour(LightId light, LightColour colour) override;

    // Where the platform knows when it saw a release, a press counts from
    // then, by this clock.
    void setReleaseClock(const TimeOfDayClock* clock);

    // How often the run is ticked while it runs: a light comes on within
    // this of its second.
    static constexpr int TickIntervalMs = 10;

    // Opening the message box holds the event loop, for tens of milliseconds
    // in a browser, and a light due meanwhile would come on that much late.
    // A box that would open this near a light's change waits for it, and for
    // as many ticks again as a display frame takes to show it.
    static constexpr ClockReading BoxOpeningSeconds = 0.2F;
    static constexpr int FrameTicks = 2;

private:
    void buildControls();
    void onStartClicked();
    void onTimerTick();
    void onEndClicked();
    void prepareBox();

    SystemClock systemClock_;
    PressClock pressClock_;
    TimingRun run_;

    QLineEdit* resultBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QTimer* tickTimer_ = nullptr;
    // The message box End shows next; gone once it is answered.
    QPointer<QMessageBox> box_;
    // Ticks left before the box End asked for is shown; none while it waits
    // for nothing.
    int ticksUntilBox_ = 0;
    std::array<IndicatorLight*, 12> lights_{};
};

} // namespace kormeth
