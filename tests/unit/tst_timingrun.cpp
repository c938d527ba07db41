// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakeclock.h"
#include "recordingview.h"
#include "timingrun.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kormeth::testing {
namespace {

// Puts a TimingRun on a clock the tests set by hand and a view that records each colour call, then
// compares what the run did with the game's rules. Expected calls are built from on() and off()
// through RowCalls and rowsUpTo(), so they owe nothing to the run's own schedule. The fixture sets
// the clock's reading first and then calls Start, Tick or Stop, since no time passes by itself.
// Recorded calls pile up in view.calls, so a test that judges later ticks alone clears them first.
// The last part checks the result line's number, also under a locale with a decimal comma.
constexpr ColourCall on(LightId light)
{
    return {light, LitColour};
}
constexpr ColourCall off(LightId light)
{
    return {light, UnlitColour};
}

// What each threshold switches, written out by hand from the game's rules.
const std::vector<std::vector<ColourCall>> RowCalls = {
    {on(1)},  {off(1), on(2)}, {off(2), on(3)},   {off(3), on(4)}, {off(4), on(5)},
    {off(5)}, {on(11)},        {off(11), on(12)}, {off(12)},
};

// Joins the first rows of RowCalls into one list, in the order a tick must issue them: rowsUpTo(2)
// gives 1 on, 1 off, 2 on. The count is not checked, so it must not exceed the table's nine rows.
std::vector<ColourCall> rowsUpTo(std::size_t rowCount)
{
    std::vector<ColourCall> calls;
    for (std::size_t row = 0; row < rowCount; ++row) {
        calls.insert(calls.end(), RowCalls[row].begin(), RowCalls[row].end());
    }
    return calls;
}

class TimingRunTest : public ::testing::Test
{
protected:
    // The reading has to be in place before the call, because Start takes the run's start time
    // from the clock.
    void startAt(ClockReading reading)
    {
        clock.reading = reading;
        run.Start();
    }
    // One tick may jump over several thresholds; the run then issues every row reached since the
    // start, not just the latest.
    void tickAt(ClockReading reading)
    {
        clock.reading = reading;
        run.Tick();
    }
    // Returns the signed error in seconds, negative when pressed before the eleven-second mark.
    // The start time stays as it was, so a test may stop more than once.
    ClockReading stopAt(ClockReading reading)
    {
        clock.reading = reading;
        return run.Stop();
    }
    // Walks the lights in rising order, so expected lists must be sorted too. The view's lit state
    // outlives view.calls.clear(), which the tests that clear between ticks rely on.
    std::vector<LightId> litLights() const
    {
        std::vector<LightId> lights;
        for (LightId light = FirstLight; light <= LastLight; ++light) {
            if (view.isLit(light)) {
                lights.push_back(light);
            }
        }
        return lights;
    }

    FakeClock clock;
    RecordingView view;
    // Declared last because members are built in order and the run is handed the clock and the
    // view. GoogleTest makes a new fixture for each test, so none inherits a start or a lit light.
    TimingRun run{clock, view};
};

struct ScheduleCase
{
    float elapsed;
    // How many rows of RowCalls the tick must issue, counted from the first.
    std::size_t rowsApplied;
    std::vector<LightId> litAfter;
};

// Lets GoogleTest print a failing case by its elapsed time instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ScheduleCase& c)
{
    return out << "elapsed " << c.elapsed;
}

class ScheduleTest : public TimingRunTest, public ::testing::WithParamInterface<ScheduleCase>
{};

TEST_P(ScheduleTest, OneTickIssuesEveryReachedRowInOrder)
{
    const ScheduleCase& c = GetParam();
    // Floats near 100 lie 1/131072 s apart, so 100.999 stays below the one-second threshold. A
    // start late in the day would round it up to the threshold.
    constexpr ClockReading start = 100.0F;
    startAt(start);
    tickAt(start + c.elapsed);

    EXPECT_EQ(view.calls, rowsUpTo(c.rowsApplied));
    // The calls prove the order, the lit lights prove the end state: at 2.0 s light 1 goes on and
    // off again, and light 2 alone remains.
    EXPECT_EQ(litLights(), c.litAfter);
}

// Each threshold is tried exactly and a millisecond before, which shows that a row applies from
// its threshold on, inclusive. The last case, an hour in, shows that no row follows the one at
// thirteen seconds.
INSTANTIATE_TEST_SUITE_P(
    EachThresholdAndJustBelow, ScheduleTest,
    ::testing::Values(
        ScheduleCase{0.0F, 0, {}}, ScheduleCase{0.999F, 0, {}}, ScheduleCase{1.0F, 1, {1}},
        ScheduleCase{1.999F, 1, {1}}, ScheduleCase{2.0F, 2, {2}}, ScheduleCase{2.999F, 2, {2}},
        ScheduleCase{3.0F, 3, {3}}, ScheduleCase{3.999F, 3, {3}}, ScheduleCase{4.0F, 4, {4}},
        ScheduleCase{4.999F, 4, {4}}, ScheduleCase{5.0F, 5, {5}}, ScheduleCase{5.999F, 5, {5}},
        ScheduleCase{6.0F, 6, {}}, ScheduleCase{10.999F, 6, {}}, ScheduleCase{11.0F, 7, {11}},
        ScheduleCase{11.999F, 7, {11}}, ScheduleCase{12.0F, 8, {12}},
        ScheduleCase{12.999F, 8, {12}}, ScheduleCase{13.0F, 9, {}}, ScheduleCase{3600.0F, 9, {}}));

// The tick arrives 4.5 s after the start with nothing issued before it, so it has to catch up on
// four rows, seven calls in all, and leave light 4 lit.
TEST_F(TimingRunTest, TickAtFourAndAHalfSecondsStepsThroughTheFirstLights)
{
    startAt(200.0F);
    tickAt(204.5F);

    const std::vector<ColourCall> expected = {on(1), off(1), on(2), off(2), on(3), off(3), on(4)};
    EXPECT_EQ(view.calls, expected);
}

// A tick keeps no note of what earlier ticks issued: it goes through the rows from the first
// again. All nine rows together make 14 calls.
TEST_F(TimingRunTest, EveryTickAfterThirteenSecondsReissuesAllRows)
{
    startAt(200.0F);
    for (const ClockReading reading : {213.5F, 213.51F, 260.0F}) {
        // Without this the second round would find 28 calls instead of its own 14.
        view.calls.clear();
        tickAt(reading);
        EXPECT_EQ(view.calls.size(), 14U);
        EXPECT_EQ(view.calls, rowsUpTo(9)) << "at " << reading;
    }
}

TEST_F(TimingRunTest, StartAndStopTouchNoLight)
{
    startAt(50.0F);
    // This stop falls exactly eleven seconds after the start, where a tick would switch light 11;
    // Stop must not.
    stopAt(61.0F);
    startAt(62.0F);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(TimingRunTest, OnlySwitchableLightsAreEverTouched)
{
    startAt(1000.0F);
    // Steps of 0.01 s up to twenty seconds after the start, so every threshold is passed.
    for (int step = 0; step <= 2000; ++step) {
        tickAt(1000.0F + static_cast<float>(step) * 0.01F);
    }
    // With no calls at all the loop below would pass without checking anything.
    ASSERT_FALSE(view.calls.empty());
    for (const ColourCall& call : view.calls) {
        EXPECT_TRUE((call.light >= 1 && call.light <= 5) || call.light == 11 || call.light == 12)
            << call;
    }
}

TEST_F(TimingRunTest, LightsElevenAndTwelveKeepTheirColourBetweenSixAndElevenSeconds)
{
    startAt(100.0F);
    tickAt(112.5F); // light 12 lit
    startAt(112.5F);
    // Drops the first run's calls, which did touch lights 11 and 12. Light 12 itself stays lit,
    // and the new run has no row for it before twelve seconds.
    view.calls.clear();
    for (const ClockReading elapsed : {6.0F, 8.0F, 10.999F}) {
        tickAt(112.5F + elapsed);
    }
    EXPECT_TRUE(view.isLit(12));
    for (const ColourCall& call : view.calls) {
        EXPECT_LE(call.light, 5) << call;
    }
}

// A run started at one reading and asked something at another.
struct MomentCase
{
    // Becomes part of the test's name, so it has to be unique within its suite and made of
    // letters, digits or underscores.
    const char* name;
    ClockReading start;
    ClockReading now;
    // For a stop the signed error in seconds, for NextChangeTest the seconds left until the next
    // threshold.
    ClockReading expected;
};

std::ostream& operator<<(std::ostream& out, const MomentCase& c)
{
    return out << c.name;
}

std::string momentName(const ::testing::TestParamInfo<MomentCase>& info)
{
    return info.param.name;
}

class StopTest : public TimingRunTest, public ::testing::WithParamInterface<MomentCase>
{};

// The expected error is the press less the mark, eleven seconds after the start, with the day's
// 86400 s taken into account. A start at 86395 puts the mark at 86406, which is 6 s after
// midnight; a press at 86399 is still 7 s early.
TEST_P(StopTest, MeasuresFromTheElevenSecondMark)
{
    const MomentCase& c = GetParam();
    startAt(c.start);
    // The comparison allows four units in the last place, which is next to nothing around zero, so
    // a press on the mark has to give practically 0.
    EXPECT_FLOAT_EQ(stopAt(c.now), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StopTest,
    ::testing::Values(MomentCase{"ExactlyOnTheMark", 100.0F, 111.0F, 0.0F},
                      MomentCase{"QuarterSecondEarly", 100.0F, 110.75F, -0.25F},
                      MomentCase{"HalfSecondLate", 100.0F, 111.5F, 0.5F},
                      MomentCase{"PressedAtOnce", 100.0F, 100.0F, -11.0F},
                      MomentCase{"StartAtMidnight", 0.0F, 11.0F, 0.0F},
                      MomentCase{"AcrossMidnightOnTheMark", 86395.0F, 6.0F, 0.0F},
                      MomentCase{"AcrossMidnightQuarterEarly", 86395.0F, 5.75F, -0.25F},
                      // The mark, 86406.296875, is counted in the day-end steps
                      // of 1/128 s, so the 3.2 ms of a finer reading drop out.
                      MomentCase{"AcrossMidnightFinerThanTheDayEndStep", 86395.3F, 6.3001F, 0.0F},
                      MomentCase{"MarkAfterMidnightPressedBefore", 86395.0F, 86399.0F, -7.0F},
                      MomentCase{"LastSecondOfTheDay", 86388.0F, 86399.0F, 0.0F}),
    momentName);

class NextChangeTest : public TimingRunTest, public ::testing::WithParamInterface<MomentCase>
{};

// From a start at 100, a clock at 107 is in the gap between the rows at six and eleven seconds, so
// 4 s remain. A moment exactly on a threshold counts to the following one, or a caller waiting
// that long would wait zero seconds.
TEST_P(NextChangeTest, CountsToTheNextThresholdAfterNow)
{
    const MomentCase& c = GetParam();
    startAt(c.start);
    clock.reading = c.now;
    const ClockReading seconds = run.secondsUntilNextChange();
    // Infinity less infinity is not a number, so EXPECT_NEAR could not pass here. The sign is
    // checked as well.
    if (std::isinf(c.expected)) {
        EXPECT_TRUE(std::isinf(seconds) && seconds > 0) << seconds;
    } else {
        // Within the clock's coarsest step, 1/128 s at the end of a day.
        EXPECT_NEAR(seconds, c.expected, 1.0F / 128);
    }
    // Asking for the next change must not switch a light; that is left to Tick.
    EXPECT_TRUE(view.calls.empty());
}

// The expected answer once the thirteen-second row is reached and no threshold is left.
constexpr ClockReading Never = std::numeric_limits<ClockReading>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Moments, NextChangeTest,
    ::testing::Values(MomentCase{"AtTheStart", 100.0F, 100.0F, 1.0F},
                      MomentCase{"OnAThresholdCountsToTheNext", 100.0F, 102.0F, 1.0F},
                      MomentCase{"JustBeforeTheDarkAtSix", 100.0F, 105.999F, 0.001F},
                      // Six to eleven seconds switch nothing.
                      MomentCase{"InTheSilence", 100.0F, 107.0F, 4.0F},
                      MomentCase{"JustBeforeTheMark", 100.0F, 110.95F, 0.05F},
                      MomentCase{"BetweenElevenAndTwelve", 100.0F, 111.5F, 0.5F},
                      MomentCase{"AfterTheLastRow", 100.0F, 113.0F, Never},
                      MomentCase{"AcrossMidnight", 86395.0F, 5.9F, 0.1F}),
    momentName);

// Before any Start the start time is 0, so the mark lies 11 s after midnight: 45296.5 - 11 =
// 45285.5, and 5 - 11 = -6.
TEST_F(TimingRunTest, StopBeforeAnyStartMeasuresFromMidnight)
{
    EXPECT_EQ(run.startTime(), 0.0F);
    EXPECT_FLOAT_EQ(stopAt(45296.5F), 45285.5F); // 12:34:56.5
    EXPECT_FLOAT_EQ(stopAt(5.0F), -6.0F);
}

TEST_F(TimingRunTest, StopTwiceMeasuresBothFromTheSameStartAndLeavesTheScheduleAlone)
{
    startAt(300.0F);
    tickAt(310.0F);
    // Floats between 256 and 512 lie 1/32768 s apart, so 310.8 is already rounded when the clock
    // gives it. The tolerance is one such step.
    EXPECT_NEAR(stopAt(310.8F), -0.2F, 1.0F / 32768);
    EXPECT_FLOAT_EQ(stopAt(311.25F), 0.25F);
    EXPECT_EQ(run.startTime(), 300.0F);

    view.calls.clear();
    // Stop does not end the run: 11.5 s after the start a tick still issues seven rows, light 11
    // included.
    tickAt(311.5F);
    EXPECT_EQ(view.calls, rowsUpTo(7));
}

// Start switches nothing off, so light 3 of the old run burns on beside the new run's lights. The
// new run lights 3 itself after three seconds and puts it out with the row at four, which leaves
// light 4 alone.
TEST_F(TimingRunTest, RestartLeavesALitLightLitUntilTheNewRunSwitchesItOff)
{
    startAt(100.0F);
    tickAt(103.5F);
    ASSERT_EQ(litLights(), std::vector<LightId>{3});

    startAt(103.5F);
    tickAt(103.9F);
    EXPECT_EQ(litLights(), std::vector<LightId>{3});
    tickAt(104.5F);
    EXPECT_EQ(litLights(), (std::vector<LightId>{1, 3}));
    tickAt(105.5F);
    EXPECT_EQ(litLights(), (std::vector<LightId>{2, 3}));
    tickAt(106.5F);
    EXPECT_EQ(litLights(), std::vector<LightId>{3});
    tickAt(107.5F);
    EXPECT_EQ(litLights(), std::vector<LightId>{4});
}

// Start and stop are kept as doubles to hold the exact times; step is the distance between
// neighbouring floats at that time of day, 1/256 s from 32768 and 1/128 s from 65536.
struct CoarseCase
{
    double start;
    double stop;
    double step;
};

std::ostream& operator<<(std::ostream& out, const CoarseCase& c)
{
    return out << "start " << c.start;
}

class LateInTheDayTest : public TimingRunTest, public ::testing::WithParamInterface<CoarseCase>
{};

// The clock's readings are rounded to float before any arithmetic, so the
// error can only be a whole number of the reading's step.
TEST_P(LateInTheDayTest, ErrorsComeInTheStepOfTheReadings)
{
    const CoarseCase& c = GetParam();
    startAt(static_cast<ClockReading>(c.start));
    const double error = stopAt(static_cast<ClockReading>(c.stop));

    // The step is a power of two, so the division is exact and the quotient can be compared with a
    // whole number without a tolerance.
    const double steps = error / c.step;
    EXPECT_EQ(steps, std::round(steps)) << "error " << error;
    // Each of the two readings is off by at most half a step, so together they move the error by
    // at most one.
    EXPECT_NEAR(error, (c.stop - c.start) - 11.0, c.step);
}

INSTANTIATE_TEST_SUITE_P(Readings, LateInTheDayTest,
                         ::testing::Values(CoarseCase{32768.3, 32779.4017, 1.0 / 256},
                                           CoarseCase{50000.123, 50011.0071, 1.0 / 256},
                                           CoarseCase{65536.3, 65547.4017, 1.0 / 128},
                                           CoarseCase{80000.77, 80010.6543, 1.0 / 128}));

TEST_F(TimingRunTest, TickStepsAreCoarseLateInTheDay)
{
    // 18:12:16 and later: a tick 0.999 s after start rounds to a whole second.
    startAt(70000.0F);
    // Floats here are 1/128 s apart and 70000.999 becomes 70001, so light 1 comes on, though the
    // same 0.999 s after a start at 100 lights nothing.
    tickAt(70000.999F);
    EXPECT_EQ(litLights(), std::vector<LightId>{1});
}

TEST_F(TimingRunTest, ARunAcrossMidnightKeepsItsSchedule)
{
    // Midnight comes 3.5 s into the run, so a reading r after it means r + 3.5 s elapsed: 7.6 is
    // 11.1 s and lights 11, 9.5 is 13 s and darkens everything.
    startAt(86396.5F); // 23:59:56.5
    struct
    {
        ClockReading reading;
        std::vector<LightId> lit;
    } const steps[] = {
        {86399.0F, {2}}, {0.0F, {3}},  {2.4F, {5}}, {3.0F, {}},
        {7.6F, {11}},    {8.5F, {12}}, {9.5F, {}},
    };
    for (const auto& step : steps) {
        tickAt(step.reading);
        EXPECT_EQ(litLights(), step.lit) << "at " << step.reading;
    }
}

struct TextCase
{
    float error;
    const char* number;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.number;
}

// The number has at most seven significant digits and no trailing zeros. 310.8F - 311.0F carries
// the rounding of its reading and shows as -0.2000122, while a plain -0.2F stays -0.2;
// 86388.9921875 is cut to 86388.99.
const TextCase TextCases[] = {
    {0.0F, "0"},
    {-0.25F, "-0.25"},
    {0.5F, "0.5"},
    {-0.2F, "-0.2"},
    {310.8F - 311.0F, "-0.2000122"},
    {3.0F, "3"},
    {-11.0F, "-11"},
    {1.0F / 3.0F, "0.3333333"},
    {123.456789F, "123.4568"},
    {0.0078125F, "0.0078125"},
    {86388.9921875F, "86388.99"},
    {-86400.0F, "-86400"},
    {1.0e-5F, "1e-05"},
};

class ResultTextTest : public ::testing::TestWithParam<TextCase>
{
protected:
    // Compares the whole line, the words around the number included. It sits in the fixture so
    // that both locale suites hold the text to the same expectation.
    static void expectResultLine(const TextCase& c)
    {
        EXPECT_EQ(TimingRun::resultText(c.error), std::string("您的误差时间是") + c.number + "秒");
    }
};

TEST_P(ResultTextTest, WritesTheShortestNumberOfAtMostSevenDigits)
{
    expectResultLine(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Numbers, ResultTextTest, ::testing::ValuesIn(TextCases));

// A desktop takes the C library's locale from the player's, whose decimal
// point may be a comma (the tests' build makes one): the line keeps its
// point.
class ResultTextInACommaLocaleTest : public ResultTextTest
{
protected:
    void SetUp() override
    {
        // musl, under emscripten, takes any name and keeps the C's point.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr ||
            std::string_view(std::localeconv()->decimal_point) != ",") {
            // A skip in SetUp keeps the test's body from running, but TearDown still runs and
            // resets whatever locale was set.
            GTEST_SKIP() << "this system has no de_DE.UTF-8 locale with a decimal comma";
        }
    }
    // The locale belongs to the whole process; left as it was, later tests would run with a
    // decimal comma.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

// The same rows as before, so a number that followed the locale, such as -0,25, would fail.
TEST_P(ResultTextInACommaLocaleTest, WritesAPoint)
{
    expectResultLine(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Numbers, ResultTextInACommaLocaleTest, ::testing::ValuesIn(TextCases));

} // namespace
} // namespace kormeth::testing
