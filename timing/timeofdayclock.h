// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clockreading.h"

namespace kormeth {

class TimeOfDayClock
{
public:
    virtual ~TimeOfDayClock() = default;

    // Seconds since local midnight, fractional part included.
    virtual ClockReading now() const = 0;

protected:
    TimeOfDayClock() = default;
    TimeOfDayClock(const TimeOfDayClock&) = default;
    TimeOfDayClock& operator=(const TimeOfDayClock&) = default;
};

} // namespace kormeth
