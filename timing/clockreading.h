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

} // namespace kormeth
