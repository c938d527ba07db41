// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeofdayclock.h"

#include <optional>

namespace kormeth {

// The run's clock: the time of day, except while a button acts on a press,
// when it reads the moment the player let go. A button draws itself raised
// again before it acts, which in a browser takes up to some 20 ms: that
// must count neither in the player's error nor in the lights' seconds.
class PressClock final : public TimeOfDayClock
{
public:
    explicit PressClock(const TimeOfDayClock& clock) : clock_(clock) {}

    ClockReading now() const override { return held_ ? *held_ : clock_.now(); }

    // A clock that reads when the platform saw the release a button is about
    // to act on: a browser may take tens of milliseconds to bring a release
    // to the button, while its engine compiles the code on the way. Without
    // one, a release is taken to arrive as it happens.
    void setReleaseClock(const TimeOfDayClock* clock) { releaseClock_ = clock; }

    // While it lives, the clock reads the moment the release was seen.
    class Hold
    {
    public:
        explicit Hold(PressClock& clock) : clock_(clock), outer_(clock.held_)
        {
            clock_.held_ = (clock_.releaseClock_ ? *clock_.releaseClock_ : clock_.clock_).now();
        }
        ~Hold() { clock_.held_ = outer_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        PressClock& clock_;
        std::optional<ClockReading> outer_;
    };

private:
    const TimeOfDayClock& clock_;
    const TimeOfDayClock* releaseClock_ = nullptr;
    std::optional<ClockReading> held_;
};

} // namespace kormeth
