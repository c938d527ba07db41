// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lightcolour.h"

namespace kormeth {

class IndicatorView
{
public:
    virtual ~IndicatorView() = default;

    // TimingRun::Tick replays every reached row, so at 2 s light 1 is set Lit, then Unlit, within
    // one tick; the last call holds.
    virtual void setLightColour(LightId light, LightColour colour) = 0;

protected:
    IndicatorView() = default;
    IndicatorView(const IndicatorView&) = default;
    IndicatorView& operator=(const IndicatorView&) = default;
};

} // namespace kormeth
