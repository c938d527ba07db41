// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kormeth::testing {

struct SequenceStats
{
    std::size_t starts = 0;
    std::size_t ticks = 0;
    std::size_t stops = 0;
    std::size_t midnightsCrossed = 0;
};

// Drives one TimingRun through the Start, Tick, Stop and clock moves that
// `bytes` encode, checking every step against the game's rules. Returns what
// broke, or an empty string when every step held. Any bytes are a valid
// sequence, so a fuzzer can feed it directly.
std::string checkSequence(std::span<const std::uint8_t> bytes, SequenceStats* stats = nullptr);

} // namespace kormeth::testing
