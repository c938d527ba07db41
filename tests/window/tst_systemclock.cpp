// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemclock.h"

#include <QTest>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace kormeth;

namespace {

// The moment a test's clock reads, seconds since the epoch.
std::timespec testMoment{};
// A test sets the time by assigning testMoment before it calls now() on a clock built with this
// function.
std::timespec readTestMoment()
{
    return testMoment;
}

} // namespace

class SystemClockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeOfDayFromEpoch_data();
    void timeOfDayFromEpoch();
    void agreesWithQtsLocalTime();
    void followsTheOffsetAcrossSummerTimeChanges_data();
    void followsTheOffsetAcrossSummerTimeChanges();
};

void SystemClockTest::timeOfDayFromEpoch_data()
{
    QTest::addColumn<qlonglong>("epochSeconds");
    QTest::addColumn<int>("nanoseconds");
    QTest::addColumn<int>("utcOffset");
    QTest::addColumn<double>("timeOfDay");

    QTest::newRow("epoch") << 0LL << 0 << 0 << 0.0;
    QTest::newRow("last instant of a day") << 86399LL << 999999999 << 0 << 86399.999999999;
    // 01:00 UTC on the sixth day plus one hour is 02:00, or 7200 s; the five whole days drop out.
    QTest::newRow("east of UTC") << 5 * 86400LL + 3600 << 500000000 << 3600 << 7200.5;
    // 1800 - 3600 is -1800, which must wrap to 84600 (23:30); a bare C++ remainder would stay
    // negative.
    QTest::newRow("west of UTC, previous day") << 1800LL << 0 << -3600 << 84600.0;
    QTest::newRow("China, 2026") << 1798000000LL << 250000000 << 8 * 3600 << 44800.25;
}

void SystemClockTest::timeOfDayFromEpoch()
{
    QFETCH(qlonglong, epochSeconds);
    QFETCH(int, nanoseconds);
    QFETCH(int, utcOffset);
    QFETCH(double, timeOfDay);
    QCOMPARE(SystemClock::timeOfDay(epochSeconds, nanoseconds, utcOffset), timeOfDay);
}

void SystemClockTest::agreesWithQtsLocalTime()
{
    const double qtSeconds = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double ours = SystemClock().now();
    // Either side of midnight the two may sit a day apart.
    const double apart = std::fmod(std::abs(ours - qtSeconds), 86400.0);
    // Measures the shorter way round the day: 86399.9 against 0.1 gives 86399.8 apart, hence 0.2.
    // The one-second allowance covers the delay between the two reads.
    QVERIFY2(std::min(apart, 86400.0 - apart) < 1.0, qPrintable(QString::number(apart)));
}

void SystemClockTest::followsTheOffsetAcrossSummerTimeChanges_data()
{
    QTest::addColumn<qlonglong>("before");
    QTest::addColumn<double>("localBefore");
    QTest::addColumn<double>("localAfter");

    // Berlin, 2026: on 29 March 01:59:59 CET is followed by 03:00:00 CEST; on
    // 25 October 02:59:59 CEST by 02:00:00 CET.
    QTest::newRow("summer time starts") << 1774745999LL << 7199.0 << 10800.0;
    QTest::newRow("summer time ends") << 1792889999LL << 10799.0 << 7200.0;
}

// One clock, read on either side of the change a second apart.
void SystemClockTest::followsTheOffsetAcrossSummerTimeChanges()
{
    QFETCH(qlonglong, before);
    QFETCH(double, localBefore);
    QFETCH(double, localAfter);

    // TZ belongs to the whole process, so its old value is kept for restoring.
    const QByteArray previousZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the changed TZ.
    tzset();
    const SystemClock clock(readTestMoment);
    testMoment = {static_cast<std::time_t>(before), 0};
    const double readBefore = clock.now();
    testMoment = {static_cast<std::time_t>(before + 1), 0};
    // An offset kept from the first reading would give 7200 here in the spring row, not 10800.
    const double readAfter = clock.now();
    // A null array means TZ was unset, which differs from set but empty.
    if (previousZone.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", previousZone);
    }
    tzset();

    // Compared only after the zone is restored, because a failing QCOMPARE returns at once and
    // would leave Berlin time to later tests.
    QCOMPARE(readBefore, localBefore);
    QCOMPARE(readAfter, localAfter);
}

QTEST_APPLESS_MAIN(SystemClockTest)
#include "tst_systemclock.moc"
