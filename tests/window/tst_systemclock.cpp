// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemclock.h"

#include <QTest>
#include <QTime>
#include <cmath>

using namespace kormeth;

class SystemClockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeOfDayFromEpoch_data();
    void timeOfDayFromEpoch();
    void agreesWithQtsLocalTime();
};

void SystemClockTest::timeOfDayFromEpoch_data()
{
    QTest::addColumn<qlonglong>("epochSeconds");
    QTest::addColumn<int>("nanoseconds");
    QTest::addColumn<int>("utcOffset");
    QTest::addColumn<double>("timeOfDay");

    QTest::newRow("epoch") << 0LL << 0 << 0 << 0.0;
    QTest::newRow("last instant of a day") << 86399LL << 999999999 << 0 << 86399.999999999;
    QTest::newRow("east of UTC") << 5 * 86400LL + 3600 << 500000000 << 3600 << 7200.5;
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
    QVERIFY2(std::min(apart, 86400.0 - apart) < 1.0, qPrintable(QString::number(apart)));
}

QTEST_APPLESS_MAIN(SystemClockTest)
#include "tst_systemclock.moc"
