// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemclock.h"

#include <cmath>
#include <ctime>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#if defined(__EMSCRIPTEN__)
// When the page (or node) started, in milliseconds since the epoch, with
// fractions.
EM_JS(double, kormethTimeOrigin, (), { return performance.timeOrigin; });
#endif

namespace kormeth {

namespace {

long utcOffsetAt(std::time_t moment)
{
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &moment);
    std::tm utc{};
    gmtime_s(&utc, &moment);
    // Windows has no tm_gmtoff. mktime reads both as standard local time,
    // so its own offset cancels and the difference is the wall clock's,
    // summer hour included; left set, tm_isdst would take that hour off.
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
    if (localSeconds < 0) {
        localSeconds += secondsPerDay;
    }
    return static_cast<double>(localSeconds) + static_cast<double>(nanoseconds) * 1e-9;
}

::timespec SystemClock::realTime()
{
    ::timespec moment{};
#if defined(_WIN32)
    // Windows' C library has no timespec_get before the UCRT; the system's
    // precise clock counts 100 ns since 1601.
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    moment = fromWindowsTicks(static_cast<unsigned long long>(now.dwHighDateTime) << 32 |
                              now.dwLowDateTime);
#elif defined(__EMSCRIPTEN__)
    // A browser's wall clock counts whole milliseconds; its precise clock
    // counts from the page's start, whose wall time it gives with fractions.
    moment = fromMilliseconds(kormethTimeOrigin() + emscripten_get_now());
#else
    timespec_get(&moment, TIME_UTC);
#endif
    return moment;
}

::timespec SystemClock::fromWindowsTicks(unsigned long long ticksSince1601)
{
    constexpr unsigned long long ticksPerSecond = 10000000ULL;
    constexpr unsigned long long epochIn1601Ticks = 11644473600ULL * ticksPerSecond;
    const unsigned long long ticks = ticksSince1601 - epochIn1601Ticks;
    ::timespec moment{};
    moment.tv_sec = static_cast<std::time_t>(ticks / ticksPerSecond);
    moment.tv_nsec = static_cast<long>(ticks % ticksPerSecond * 100);
    return moment;
}

::timespec SystemClock::fromMilliseconds(double millisecondsSinceEpoch)
{
    const double seconds = std::floor(millisecondsSinceEpoch / 1000.0);
    ::timespec moment{};
    moment.tv_sec = static_cast<std::time_t>(seconds);
    moment.tv_nsec = static_cast<long>((millisecondsSinceEpoch - seconds * 1000.0) * 1e6);
    if (moment.tv_nsec >= 1000000000L) {
        moment.tv_nsec = 999999999L;
    }
    return moment;
}

ClockReading SystemClock::now() const
{
    const ::timespec moment = moment_();
    const auto second = static_cast<long long>(moment.tv_sec);
    if (second != offsetSecond_) {
        utcOffset_ = utcOffsetAt(moment.tv_sec);
        offsetSecond_ = second;
    }
    return static_cast<ClockReading>(timeOfDay(second, moment.tv_nsec, utcOffset_));
}

} // namespace kormeth
