/*
 * Replaces the global operator new with one that counts, so a test can compare the count before
 * and after a stretch of code. One test shows that the counter notices an allocation; the other
 * relies on that to show that ticking and stopping make none.
 */
#include "fakeclock.h"
#include "timingrun.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, but operator new must not.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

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
    const long before = allocations.load();
    const std::string text = TimingRun::resultText(-0.25F);
    EXPECT_GT(allocations.load(), before);
}

TEST(TimingRunAllocations, TickAndStopAllocateNothing)
{
    testing::FakeClock clock;
    SilentView view;
    TimingRun run(clock, view);
    clock.reading = 1000.0F;
    run.Start();

    const long before = allocations.load();
    for (int step = 0; step < 2000; ++step) {
        // Elapsed time runs from 0 to 19.99 s, and every hundredth step also stops.
        clock.reading = 1000.0F + static_cast<float>(step) * 0.01F;
        run.Tick();
        if (step % 100 == 0) {
            static_cast<void>(run.Stop());
        }
    }
    EXPECT_EQ(allocations.load(), before);
    // Without light changes the equal counts would prove little.
    EXPECT_GT(view.changes, 0);
}

} // namespace
} // namespace kormeth
