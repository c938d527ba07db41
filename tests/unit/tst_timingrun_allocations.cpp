// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "allocationcounter.h"
#include "countingview.h"
#include "fakeclock.h"
#include "timingrun.h"

#include <gtest/gtest.h>
#include <new>
#include <utility>
#include <vector>

namespace kormeth {
namespace {

// Shows that Tick and Stop allocate no memory, by comparing the allocation counter before and
// after a long run. The first test proves that the counter notices each listed form of new, since
// a count that stays put means nothing otherwise. CacheLine's 64-byte alignment is there to bring
// in the aligned forms, and keep() makes each allocation observable. Both tests compare
// differences in the count, as other code has allocated before them.
struct alignas(64) CacheLine
{
    char bytes[64];
};

// Where each allocation is seen, so the compiler cannot leave it out.
void* volatile escaped = nullptr;

template <typename T> void keep(T* pointer)
{
    escaped = pointer;
}

// Each form of new, counted once: one the counter missed would go unseen in
// the run, and under ASan it would be freed by the wrong allocator.
TEST(TimingRunAllocations, CounterSeesEveryFormOfNew)
{
    long before = testing::allocationCount();
    // The line takes 29 bytes in UTF-8, more than common std::string implementations hold without
    // allocating.
    const std::string text = TimingRun::resultText(-0.25F);
    EXPECT_GT(testing::allocationCount(), before);

    const std::vector<std::pair<const char*, void (*)()>> forms = {
        {"new",
         [] {
             auto* p = new int(1);
             keep(p);
             delete p;
         }},
        {"new[]",
         [] {
             auto* p = new int[4];
             keep(p);
             delete[] p;
         }},
        {"nothrow new",
         [] {
             auto* p = new (std::nothrow) int(1);
             keep(p);
             delete p;
         }},
        {"nothrow new[]",
         [] {
             auto* p = new (std::nothrow) int[4];
             keep(p);
             delete[] p;
         }},
        {"aligned new",
         [] {
             auto* p = new CacheLine{};
             keep(p);
             delete p;
         }},
        {"aligned new[]",
         [] {
             auto* p = new CacheLine[2];
             keep(p);
             delete[] p;
         }},
        {"aligned nothrow new",
         [] {
             auto* p = new (std::nothrow) CacheLine{};
             keep(p);
             delete p;
         }},
    };
    for (const auto& [name, allocateOnce] : forms) {
        // Taken anew for each form, after the table itself was allocated. Exactly one is expected,
        // so an array form counted again by the plain new it forwards to would fail.
        before = testing::allocationCount();
        allocateOnce();
        EXPECT_EQ(testing::allocationCount(), before + 1) << name;
    }
}

TEST(TimingRunAllocations, TickAndStopAllocateNothing)
{
    testing::FakeClock clock;
    // A view that stored its calls in a growing vector would allocate and spoil the count.
    testing::CountingView view;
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
    // Proves that the ticks did reach thresholds; a run that switched nothing would pass the line
    // above too easily.
    EXPECT_GT(view.changes, 0);
}

} // namespace
} // namespace kormeth
