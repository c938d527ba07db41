// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lightcolour.h"

#include <array>
#include <cstddef>
#include <span>

namespace kormeth {

struct LightChange
{
    LightId light;
    LightColour colour;

    friend constexpr bool operator==(const LightChange&, const LightChange&) = default;
};

struct ScheduleRow
{
    int thresholdSeconds;
    std::array<LightChange, 2> changeSlots;
    std::size_t changeCount;

    constexpr std::span<const LightChange> changes() const
    {
        return std::span(changeSlots).first(changeCount);
    }
};

// Lights 1 to 5 step once a second and go dark at 6 s; 6 to 10 never light, so
// the player counts on in silence; 11 and 12 show where the mark lay.
inline constexpr std::array<ScheduleRow, 9> LightSchedule{{
    {1, {{{1, LitColour}}}, 1},
    {2, {{{1, UnlitColour}, {2, LitColour}}}, 2},
    {3, {{{2, UnlitColour}, {3, LitColour}}}, 2},
    {4, {{{3, UnlitColour}, {4, LitColour}}}, 2},
    {5, {{{4, UnlitColour}, {5, LitColour}}}, 2},
    {6, {{{5, UnlitColour}}}, 1},
    {11, {{{11, LitColour}}}, 1},
    {12, {{{11, UnlitColour}, {12, LitColour}}}, 2},
    {13, {{{12, UnlitColour}}}, 1},
}};

// Every row changes one or two lights, and the thresholds rise row by row.
constexpr bool isWellFormed(std::span<const ScheduleRow> schedule)
{
    int previousThreshold = 0;
    for (const ScheduleRow& row : schedule) {
        if (row.changeCount < 1 || row.changeCount > row.changeSlots.size() ||
            row.thresholdSeconds <= previousThreshold) {
            return false;
        }
        previousThreshold = row.thresholdSeconds;
    }
    return true;
}
static_assert(isWellFormed(LightSchedule));

} // namespace kormeth
