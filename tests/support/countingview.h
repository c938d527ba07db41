// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "indicatorview.h"
#include "lightcolour.h"

namespace kormeth::testing {

// Counts the changes and keeps nothing else, so it neither allocates nor
// costs more than the call itself.
class CountingView final : public IndicatorView
{
public:
    void setLightColour(LightId, LightColour) override { ++changes; }

    long changes = 0;
};

} // namespace kormeth::testing
