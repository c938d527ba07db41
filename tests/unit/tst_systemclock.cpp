// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "berlinzone.h"
#include "systemclock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kormeth {
namespace {

struct EpochCase
{
    const char* name;
    long long epochSeconds;
    long nanoseconds;
    long utcOffset;
    double timeOfDay;

    friend std::ostream& operator<<(std::ostream& out, const EpochCase& row)
    {
        return out << row.name;
    }
};

class TimeOfDayFromEpoch : public ::testing::TestWithParam<EpochCase>
{};

TEST_P(TimeOfDayFromEpoch, CountsFromLocalMidnight)
{
    const EpochCase& row = GetParam();
    EXPECT_EQ(SystemClock::timeOfDay(row.epochSeconds, row.nanoseconds, row.utcOffset),
              row.timeOfDay);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TimeOfDayFromEpoch,
    ::testing::Values(EpochCase{"epoch", 0, 0, 0, 0.0},
                      EpochCase{"lastInstantOfADay", 86399, 999999999, 0, 86399.999999999},
                      EpochCase{"eastOfUtc", 5 * 86400LL + 3600, 500000000, 3600, 7200.5},
                      EpochCase{"westOfUtcPreviousDay", 1800, 0, -3600, 84600.0},
                      EpochCase{"china2026", 1798000000, 250000000, 8 * 3600, 44800.25}),
    [](const ::testing::TestParamInfo<EpochCase>& info) { return std::string(info.param.name); });

// Windows' system time, counted in 100 ns since 1601, as read on Windows.
struct WindowsTimeCase
{
    const char* name;
    unsigned long long ticksSince1601;
    long long epochSeconds;
    long nanoseconds;

    friend std::ostream& operator<<(std::ostream& out, const WindowsTimeCase& row)
    {
        return out << row.name;
    }
};

class FromWindowsTicks : public ::testing::TestWithParam<WindowsTimeCase>
{};

// A fraction a hundred times too small would make every error a whole
// second; a date off by days would move the summer-time change.
TEST_P(FromWindowsTicks, KeepsTheDateAndTheFraction)
{
    const WindowsTimeCase& row = GetParam();
    const ::timespec moment = SystemClock::fromWindowsTicks(row.ticksSince1601);
    EXPECT_EQ(static_cast<long long>(moment.tv_sec), row.epochSeconds);
    EXPECT_EQ(moment.tv_nsec, row.nanoseconds);
}

constexpr unsigned long long epochInWindowsTicks = 116444736000000000ULL;
constexpr unsigned long long windowsTicks(long long epochSeconds, long hundredsOfNanoseconds)
{
    return epochInWindowsTicks + static_cast<unsigned long long>(epochSeconds) * 10000000ULL +
           static_cast<unsigned long long>(hundredsOfNanoseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FromWindowsTicks,
    ::testing::Values(WindowsTimeCase{"epoch", epochInWindowsTicks, 0, 0},
                      WindowsTimeCase{"finestStep", epochInWindowsTicks + 1, 0, 100},
                      // 2026-03-29 00:59:59.1234567 UTC, the second before Berlin's clocks
                      // go forward.
                      WindowsTimeCase{"beforeBerlinSummerTime", windowsTicks(1774745999, 1234567),
                                      1774745999, 123456700},
                      // 2026-10-25 00:59:59.9999999 UTC, before they go back.
                      WindowsTimeCase{"beforeBerlinWinterTime", windowsTicks(1792889999, 9999999),
                                      1792889999, 999999900}),
    [](const ::testing::TestParamInfo<WindowsTimeCase>& info) {
        return std::string(info.param.name);
    });

// A browser's time, in milliseconds with fractions, as a page reads it.
struct BrowserTimeCase
{
    const char* name;
    double milliseconds;
    long long epochSeconds;
    long nanoseconds;

    friend std::ostream& operator<<(std::ostream& out, const BrowserTimeCase& row)
    {
        return out << row.name;
    }
};

class FromMilliseconds : public ::testing::TestWithParam<BrowserTimeCase>
{};

// Milliseconds taken for seconds would put a release some 20 days later;
// a fraction lost would make every press count from a whole millisecond.
TEST_P(FromMilliseconds, KeepsTheSecondAndTheFraction)
{
    const BrowserTimeCase& row = GetParam();
    const ::timespec moment = SystemClock::fromMilliseconds(row.milliseconds);
    EXPECT_EQ(static_cast<long long>(moment.tv_sec), row.epochSeconds);
    // A double of today's milliseconds holds them to a quarter microsecond.
    EXPECT_NEAR(static_cast<double>(moment.tv_nsec), static_cast<double>(row.nanoseconds), 500.0);
    EXPECT_LT(moment.tv_nsec, 1000000000L);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FromMilliseconds,
    ::testing::Values(
        BrowserTimeCase{"epoch", 0.0, 0, 0},
        BrowserTimeCase{"aFractionOfAMillisecond", 1.25, 0, 1250000},
        // 2026-03-29 00:59:59.1234 UTC, the second before Berlin's clocks go
        // forward.
        BrowserTimeCase{"beforeBerlinSummerTime", 1774745999123.4, 1774745999, 123400000},
        BrowserTimeCase{"lastMicrosecondOfASecond", 1774745999999.999, 1774745999, 999999000}),
    [](const ::testing::TestParamInfo<BrowserTimeCase>& info) {
        return std::string(info.param.name);
    });

// Two real readings in a row: the second one's fraction is not always whole.
TEST(SystemClock, RealReadingsHaveFractions)
{
    bool sawAFraction = false;
    for (int reading = 0; reading < 100 && !sawAFraction; ++reading) {
        const ::timespec moment = SystemClock::realTime();
        EXPECT_GE(moment.tv_nsec, 0);
        EXPECT_LT(moment.tv_nsec, 1000000000L);
        sawAFraction = moment.tv_nsec % 1000000 != 0;
    }
    EXPECT_TRUE(sawAFraction) << "every reading fell on a whole millisecond";
}

int secondsSinceLocalMidnight(std::time_t moment)
{
    const std::tm local = testing::localTime(moment);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

TEST(SystemClock, AgreesWithTheCLibrarysLocalTime)
{
    const std::time_t before = std::time(nullptr);
    const double ours = SystemClock().now();
    const double theirs = secondsSinceLocalMidnight(before);
    // Either side of midnight the two may sit a day apart.
    const double apart = std::fmod(std::abs(ours - theirs), 86400.0);
    EXPECT_LT(std::min(apart, 86400.0 - apart), 2.0) << ours << " against " << theirs;
}

// The moment a test's clock reads.
::timespec testMoment{};
::timespec readTestMoment()
{
    return testMoment;
}

using testing::InBerlin;

struct SummerTimeCase
{
    const char* name;
    long long before;
    double localBefore;
    double localAfter;

    friend std::ostream& operator<<(std::ostream& out, const SummerTimeCase& row)
    {
        return out << row.name;
    }
};

class AcrossSummerTime : public ::testing::TestWithParam<SummerTimeCase>
{};

// One clock, read on either side of the change a second apart: the offset
// it looked up for the first reading must not serve the second.
TEST_P(AcrossSummerTime, FollowsTheLocalOffset)
{
    const SummerTimeCase& row = GetParam();
    const InBerlin berlin;
    ASSERT_TRUE(InBerlin::isInForce()) << "start the test with TZ=Europe/Berlin";
    const SystemClock clock(readTestMoment);
    testMoment = {static_cast<std::time_t>(row.before), 0};
    EXPECT_EQ(clock.now(), row.localBefore);
    testMoment = {static_cast<std::time_t>(row.before + 1), 0};
    EXPECT_EQ(clock.now(), row.localAfter);
}

// Berlin, 2026: on 29 March 01:59:59 CET is followed by 03:00:00 CEST; on
// 25 October 02:59:59 CEST by 02:00:00 CET.
INSTANTIATE_TEST_SUITE_P(
    Berlin2026, AcrossSummerTime,
    ::testing::Values(SummerTimeCase{"summerTimeStarts", 1774745999, 7199.0, 10800.0},
                      SummerTimeCase{"summerTimeEnds", 1792889999, 10799.0, 7200.0}),
    [](const ::testing::TestParamInfo<SummerTimeCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
} // namespace kormeth
