// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeofdayclock.h"

namespace kormeth::testing {

// A clock that stands still until the test moves it.
class FakeClock final : public TimeOfDayClock
{
public:
    ClockReading now() const override { return reading; }

    ClockReading reading = 0.0F;
};

} // namespace kormeth::testing
