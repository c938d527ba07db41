// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kormeth {

// Local time of day in seconds since midnight. All time arithmetic is done at
// single precision on purpose: late in the day readings come in 1/256 s and
// 1/128 s steps, and the error shown follows those steps.
using ClockReading = float;

inline constexpr ClockReading SecondsPerDay = 86400.0F;

// The moment the player is asked to mark: light 11 comes on here.
inline constexpr ClockReading TargetSeconds = 11.0F;

// Lights are numbered 1 to 12 from the left of the arc.
using LightId = int;

inline constexpr LightId FirstLight = 1;
inline constexpr LightId LastLight = 12;

// The only two colours a light is set to at run time. What "unlit" looks like
// (the system's window background) is the window's business.
enum class LightColour
{
    Lit,
    Unlit,
};

inline constexpr LightColour LitColour = LightColour::Lit;
inline constexpr LightColour UnlitColour = LightColour::Unlit;

} // namespace kormeth
