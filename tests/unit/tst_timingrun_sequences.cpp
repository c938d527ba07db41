// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sequencecheck.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kormeth::testing {
namespace {

// Seeded, so a failure names the sequence that shows it and replays it.
TEST(TimingRunSequences, RandomSequencesKeepEveryRule)
{
    constexpr unsigned sequences = 10000;
    SequenceStats stats;
    for (unsigned seed = 1; seed <= sequences; ++seed) {
        // A generator of its own for each seed, so one failing sequence can be replayed without
        // those before it.
        std::mt19937 random(seed);
        // Lengths run from 16 to 615 bytes.
        std::vector<std::uint8_t> bytes(16 + random() % 600);
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        const std::string failure = checkSequence(bytes, &stats);
        // Stops at the first broken sequence, so the seed in the message is the lowest that fails.
        ASSERT_TRUE(failure.empty()) << "seed " << seed << ": " << failure;
    }
    std::cout << sequences << " sequences: " << stats.starts << " starts, " << stats.ticks
              << " ticks, " << stats.stops << " stops, " << stats.midnightsCrossed
              << " midnights crossed\n";
}

TEST(TimingRunSequences, EmptyAndTinyInputsAreValid)
{
    // No bytes mean no steps, so there is no rule to break. This call and the next also leave out
    // the statistics.
    EXPECT_EQ(checkSequence({}), "");
    const std::uint8_t one[] = {2};
    EXPECT_EQ(checkSequence(one), "");
}

} // namespace
} // namespace kormeth::testing
