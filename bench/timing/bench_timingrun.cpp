// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "allocationcounter.h"
#include "countingview.h"
#include "fakeclock.h"
#include "timingrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kormeth;
using kormeth::testing::CountingView;
using kormeth::testing::FakeClock;

// Expects before to be read just ahead of the timed loop, so that the setup's allocations stay
// out, and must be called after the loop, when the iteration count is final.
void reportAllocations(benchmark::State& state, long before)
{
    state.counters["allocs_per_call"] =
        static_cast<double>(kormeth::testing::allocationCount() - before) /
        static_cast<double>(state.iterations());
}

// The fake clock stands still during the loop, so each Tick sees the same elapsed time and the
// figure belongs to one point of the schedule. Start must run at the earlier reading, before the
// clock is moved on by elapsed.
void tickAt(benchmark::State& state, ClockReading elapsed)
{
    FakeClock clock;
    // Counts and keeps nothing, so the figure is the cost of the schedule
    // walk itself.
    CountingView view;
    TimingRun run(clock, view);
    clock.reading = 1000.0F;
    run.Start();
    clock.reading = 1000.0F + elapsed;
    const long before = kormeth::testing::allocationCount();
    for (auto _ : state) {
        run.Tick();
    }
    reportAllocations(state, before);
}

void BM_TickBeforeFirstLight(benchmark::State& state)
{
    tickAt(state, 0.5F);
}
void BM_TickAtFourAndAHalfSeconds(benchmark::State& state)
{
    tickAt(state, 4.5F);
}
void BM_TickAfterThirteenSeconds(benchmark::State& state)
{
    tickAt(state, 20.0F);
}

void BM_Stop(benchmark::State& state)
{
    FakeClock clock;
    CountingView view;
    TimingRun run(clock, view);
    clock.reading = 1010.8F;
    const long before = kormeth::testing::allocationCount();
    for (auto _ : state) {
        // The result is handed to DoNotOptimize so that the compiler cannot drop the call as
        // unused.
        benchmark::DoNotOptimize(run.Stop());
    }
    reportAllocations(state, before);
}

BENCHMARK(BM_TickBeforeFirstLight);
BENCHMARK(BM_TickAtFourAndAHalfSeconds);
BENCHMARK(BM_TickAfterThirteenSeconds);
BENCHMARK(BM_Stop);

} // namespace
