// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "allocationcounter.h"
#include "fakeclock.h"
#include "timingrun.h"

#include <gtest/gtest.h>

namespace kormeth {
namespace {

class SilentView final : public IndicatorView
{
public:
    void setLightColour(LightId, LightColour) override { ++changes; }
    long changes = 0;
};

TEST(TimingRunAllocations, CounterSeesAllocations)
{
    const long before = testing::allocationCount();
    const std::string text = TimingRun::resultText(-0.25F);
    EXPECT_GT(testing::allocationCount(), before);
}

TEST(TimingRunAllocations, TickAndStopAllocateNothing)
{
    testing::FakeClock clock;
    SilentView view;
    TimingRun run(clock, view);
    clock.reading = 1000.0F;
    run.Start();

    const long before = testing::allocationCount();
    for (int step = 0; step < 2000; ++step) {
        clock.reading = 1000.0F + static_cast<float>(step) * 0.01F;
        run.Tick();
        if (step % 100 == 0) {
            static_cast<void>(run.Stop());
        }
    }
    EXPECT_EQ(testing::allocationCount(), before);
    EXPECT_GT(view.changes, 0);
}

} // namespace
} // namespace kormeth
