// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clockreading.h"
#include "indicatorview.h"
#include "timeofdayclock.h"

#include <string>

namespace kormeth {

// One player's run: when Start was pressed, which lights the elapsed time
// calls for, and how far an End press lay from the 11-second mark. It keeps
// no "running" flag; whoever drives Tick decides whether a run goes on.
class TimingRun
{
public:
    TimingRun(const TimeOfDayClock& clock, IndicatorView& view);

    void Start();

    // Applies every schedule row whose threshold the elapsed time has reached,
    // in table order, every time: the run remembers nothing of earlier ticks.
    void Tick();

    // Seconds from the mark to now: positive is late, negative early.
    ClockReading Stop();

    // Seconds from now until the next schedule row switches a light; infinite
    // once the last row is behind.
    ClockReading secondsUntilNextChange() const;

    static std::string resultText(ClockReading error);

    ClockReading startTime() const { return startTime_; }

private:
    // Seconds from origin to reading, a reading before the start lying in the
    // next day: the elapsed time from the start, or the error from the mark.
    ClockReading secondsAfter(ClockReading origin, ClockReading reading) const;

    const TimeOfDayClock& clock_;
    IndicatorView& view_;
    ClockReading startTime_ = 0.0F;
};

} // namespace kormeth
