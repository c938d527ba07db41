// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemclock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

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

int secondsSinceLocalMidnight(std::time_t moment)
{
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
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

// Berlin's time zone for the length of a test. On POSIX systems the process
// chooses it through TZ. Windows' C library reads TZ with the rules of the
// United States only, so there the zone is the system's, which Wine takes
// from the TZ it was started with; TZ is then dropped inside the process.
class InBerlin
{
public:
    InBerlin()
    {
        const char* previous = std::getenv("TZ");
        hadZone_ = previous != nullptr;
        previous_ = hadZone_ ? previous : "";
#if defined(_WIN32)
        _putenv("TZ=");
        _tzset();
#else
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
#endif
    }

    ~InBerlin()
    {
#if defined(_WIN32)
        _putenv(("TZ=" + previous_).c_str());
        _tzset();
#else
        if (hadZone_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
#endif
    }

    InBerlin(const InBerlin&) = delete;
    InBerlin& operator=(const InBerlin&) = delete;

    // Whether the zone in force is Berlin's: an hour east of UTC, with summer time.
    static bool isInForce()
    {
#if defined(_WIN32)
        TIME_ZONE_INFORMATION zone{};
        GetTimeZoneInformation(&zone);
        return zone.Bias == -60 && zone.DaylightBias == -60 && zone.DaylightDate.wMonth == 3;
#else
        return true;
#endif
    }

private:
    bool hadZone_ = false;
    std::string previous_;
};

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
