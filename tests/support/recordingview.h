// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "indicatorview.h"
#include "lightcolour.h"

#include <ostream>
#include <vector>

namespace kormeth::testing {

struct ColourCall
{
    LightId light;
    LightColour colour;

    friend bool operator==(const ColourCall&, const ColourCall&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ColourCall& call)
    {
        return out << call.light << (call.colour == LitColour ? "+" : "-");
    }
};

// Keeps every call in order, and the net colour each light was left in.
class RecordingView final : public IndicatorView
{
public:
    void setLightColour(LightId light, LightColour colour) override
    {
        calls.push_back({light, colour});
        if (light >= FirstLight && light <= LastLight) {
            lit[static_cast<std::size_t>(light)] = colour == LitColour;
        }
    }

    bool isLit(LightId light) const { return lit[static_cast<std::size_t>(light)]; }

    std::vector<ColourCall> calls;
    bool lit[LastLight + 1] = {};
};

} // namespace kormeth::testing
