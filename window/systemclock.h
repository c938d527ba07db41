// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeofdayclock.h"

namespace kormeth {

// The local time of day from the system's real-time clock, to the nanosecond
// before it is rounded to a float.
class SystemClock final : public TimeOfDayClock
{
public:
    ClockReading now() const override;

    // Seconds since local midnight for a moment given as seconds and
    // nanoseconds since the epoch, with the local offset from UTC.
    static double timeOfDay(long long epochSeconds, long nanoseconds, long utcOffsetSeconds);

private:
    // The offset only changes on a whole second, so it is looked up once a
    // second rather than on each of the hundred readings in it.
    mutable long long offsetSecond_ = -1;
    mutable long utcOffset_ = 0;
};

} // namespace kormeth
