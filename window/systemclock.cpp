// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemclock.h"

#include <ctime>

namespace kormeth {

namespace {

// Turns a moment since the epoch into seconds since local midnight. now() looks up the UTC offset
// when the whole second differs from the last one, then timeOfDay() does the arithmetic.
long utcOffsetAt(std::time_t moment)
{
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &moment);
    std::tm utc{};
    gmtime_s(&utc, &moment);
    // With daylight saving cleared on both sides, the difference keeps the summer hour: 14:00
    // local against 12:00 UTC gives 7200.
    local.tm_isdst = 0;
    return static_cast<long>(std::difftime(std::mktime(&local), std::mktime(&utc)));
#else
    localtime_r(&moment, &local);
    return local.tm_gmtoff;
#endif
}

} // namespace

double SystemClock::timeOfDay(long long epochSeconds, long nanoseconds, long utcOffsetSeconds)
{
    constexpr long long secondsPerDay = 86400;
    long long localSeconds = (epochSeconds + utcOffsetSeconds) % secondsPerDay;
    // The remainder keeps the dividend's sign: 3600 with offset -18000 gives -14400, which becomes
    // 72000, or 20:00.
    if (localSeconds < 0) {
        localSeconds += secondsPerDay;
    }
    return static_cast<double>(localSeconds) + static_cast<double>(nanoseconds) * 1e-9;
}

std::timespec SystemClock::realTime()
{
    std::timespec moment{};
    std::timespec_get(&moment, TIME_UTC);
    return moment;
}

ClockReading SystemClock::now() const
{
    const std::timespec moment = moment_();
    const auto second = static_cast<long long>(moment.tv_sec);
    if (second != offsetSecond_) {
        utcOffset_ = utcOffsetAt(moment.tv_sec);
        offsetSecond_ = second;
    }
    return static_cast<ClockReading>(timeOfDay(second, moment.tv_nsec, utcOffset_));
}

} // namespace kormeth
