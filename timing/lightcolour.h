// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kormeth {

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
