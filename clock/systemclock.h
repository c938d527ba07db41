// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeofdayclock.h"

#include <ctime>
#include <time.h> // timespec, which not every C++ library puts in std

namespace kormeth {

// The local time of day from the system's real-time clock, to the nanosecond
// before it is rounded to a float.
class SystemClock final : public TimeOfDayClock
{
public:
    // Where the moment comes from: the real-time clock, or a test's own.
    using MomentSource = ::timespec (*)();

    explicit SystemClock(MomentSource moment = realTime) : moment_(moment) {}

    ClockReading now() const override;

    static ::timespec realTime();

    // A Windows system time (FILETIME: 100 ns intervals since 1601-01-01
    // UTC) as seconds and nanoseconds since the epoch.
    static ::timespec fromWindowsTicks(unsigned long long ticksSince1601);

    // A browser's time (milliseconds since the epoch, with fractions) as
    // seconds and nanoseconds since the epoch.
    static ::timespec fromMilliseconds(double millisecondsSinceEpoch);

    // Seconds since local midnight for a moment given as seconds and
    // nanoseconds since the epoch, with the local offset from UTC.
    static double timeOfDay(long long epochSeconds, long nanoseconds, long utcOffsetSeconds);

private:
    MomentSource moment_;
    // The offset only changes on a whole second, so it is looked up once a
    // second rather than on each of the hundred readings in it.
    mutable long long offsetSecond_ = -1;
    mutable long utcOffset_ = 0;
};

} // namespace kormeth
