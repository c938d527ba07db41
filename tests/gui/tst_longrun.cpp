// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole day of 10 ms ticks through the window, on an injected clock.
#include "windowdriver.h"

#include <QFile>
#include <QTest>
#include <cmath>

using namespace kormeth;
using namespace kormeth::testing;

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// What the lights show a whole number of seconds into a run that started
// with every light dark.
unsigned expectedAt(int second)
{
    if (second >= 1 && second <= 5) {
        return lights({second});
    }
    if (second == 11 || second == 12) {
        return lights({second});
    }
    return lights({});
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
    long firstHourKiB = 0;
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
        if (tick % (60 * 60 * ticksPerSecond) == 0) {
            QCoreApplication::processEvents();
        }
        if (tick == 60 * 60 * ticksPerSecond) {
            firstHourKiB = residentKiB();
        }
    }
    const long lastHourKiB = residentKiB();
    qInfo("%ld ticks; resident memory %ld KiB after the first hour, %ld KiB after the last", day,
          firstHourKiB, lastHourKiB);
    QCOMPARE(wrongSeconds, 0L);
    // A leak of one byte a tick would show as 8 MiB here.
    QVERIFY2(lastHourKiB - firstHourKiB < 1024,
             qPrintable(QStringLiteral("grew by %1 KiB").arg(lastHourKiB - firstHourKiB)));
}

QTEST_MAIN(LongRunTest)
#include "tst_longrun.moc"
