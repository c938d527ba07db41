// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole day of 10 ms ticks through the window, on an injected clock.
#include "gameoracle.h"
#include "residentmemory.h"
#include "windowdriver.h"

#include <QTest>
#include <cmath>
#include <numeric>
#include <vector>

using namespace kormeth;
using namespace kormeth::testing;

namespace {

// The least-squares slope of evenly spaced samples, per step.
double slopePerStep(const std::vector<double>& samples)
{
    const auto count = static_cast<double>(samples.size());
    const double meanStep = (count - 1.0) / 2.0;
    const double meanValue = std::accumulate(samples.begin(), samples.end(), 0.0) / count;
    double covariance = 0.0;
    double variance = 0.0;
    for (std::size_t step = 0; step < samples.size(); ++step) {
        const double offset = static_cast<double>(step) - meanStep;
        covariance += offset * (samples[step] - meanValue);
        variance += offset * offset;
    }
    return covariance / variance;
}

// What the lights show a whole number of seconds into a run that started
// with every light dark.
unsigned expectedAt(int second)
{
    const int lit = oracle::litAtSecond(second);
    return lit != 0 ? lights({lit}) : lights({});
}

} // namespace

class LongRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aWholeDayOfTicks();
};

void LongRunTest::initTestCase()
{
    WindowDriver::prepareApplication();
}

void LongRunTest::aWholeDayOfTicks()
{
    WindowDriver driver;
    QVERIFY(QTest::qWaitForWindowExposed(driver.window.get()));

    // From noon to noon, a new run every 37 s, so runs start at every phase
    // and one spans midnight.
    constexpr long ticksPerSecond = 100;
    constexpr long day = 86400 * ticksPerSecond;
    constexpr long runLength = 37 * ticksPerSecond;
    constexpr double noon = 43200.0;
    constexpr long hour = 60 * 60 * ticksPerSecond;
    // Resident memory at the start of every hour, and at the end.
    std::vector<double> hourlyKiB;
    long wrongSeconds = 0;
    for (long tick = 0; tick < day; ++tick) {
        const long intoRun = tick % runLength;
        const double trueTime =
            std::fmod(noon + static_cast<double>(tick) / ticksPerSecond, 86400.0);
        driver.clock.reading = static_cast<float>(trueTime);
        if (intoRun == 0) {
            QTest::mouseClick(driver.command1(), Qt::LeftButton);
        }
        driver.tick();
        // One tick past each whole second, the lights show that second.
        if (intoRun % ticksPerSecond == 1) {
            const int second = static_cast<int>(intoRun / ticksPerSecond);
            if (driver.litLights() != expectedAt(second)) {
                ++wrongSeconds;
                QVERIFY2(wrongSeconds < 10,
                         qPrintable(QStringLiteral("wrong at tick %1").arg(tick)));
            }
        }
        if (tick % hour == 0) {
            QCoreApplication::processEvents();
            hourlyKiB.push_back(static_cast<double>(residentKiB()));
        }
    }
    hourlyKiB.push_back(static_cast<double>(residentKiB()));
    QCOMPARE(wrongSeconds, 0L);

    // The allocator and Qt warm up during the first hours (under GCC 14's
    // ASan by about 1 MiB over four hours, and its allocator goes on growing
    // some 14 KiB an hour where the plain build stays flat). A leak keeps
    // growing at its own pace, so growth is judged by the slope over the
    // second half of the day. A leak of one byte a tick would be 352 KiB an
    // hour.
    const std::vector<double> secondHalf(hourlyKiB.begin() + 12, hourlyKiB.end());
    const double slope = slopePerStep(secondHalf);
    qInfo("%ld ticks; resident memory %.0f KiB after the first hour, %.0f KiB at the end; "
          "%.1f KiB an hour over the second half",
          day, hourlyKiB[1], hourlyKiB.back(), slope);
    QString hours;
    for (const double kib : hourlyKiB) {
        hours += QString::number(kib, 'f', 0) + QLatin1Char(' ');
    }
    QVERIFY2(
        slope < 64.0,
        qPrintable(
            QStringLiteral("grows by %1 KiB an hour; KiB by the hour: %2").arg(slope).arg(hours)));
}

QTEST_MAIN(LongRunTest)
#include "tst_longrun.moc"
