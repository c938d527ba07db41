// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timingrun.h"

#include "lightschedule.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace kormeth {

TimingRun::TimingRun(const TimeOfDayClock& clock, IndicatorView& view) : clock_(clock), view_(view)
{}

void TimingRun::Start()
{
    startTime_ = clock_.now();
}

void TimingRun::Tick()
{
    const ClockReading elapsed = secondsAfter(startTime_, clock_.now());
    for (const ScheduleRow& row : LightSchedule) {
        if (elapsed >= static_cast<ClockReading>(row.thresholdSeconds)) {
            for (const LightChange& change : row.changes()) {
                view_.setLightColour(change.light, change.colour);
            }
        }
    }
}

ClockReading TimingRun::Stop()
{
    const ClockReading mark = startTime_ + TargetSeconds;
    return secondsAfter(mark, clock_.now());
}

// The clock gives a time of day, so a reading earlier than the start belongs
// to the next day; without the extra day a run across midnight would report
// an error of about a day.
ClockReading TimingRun::secondsAfter(ClockReading origin, ClockReading reading) const
{
    ClockReading difference = reading - origin;
    if (reading < startTime_) {
        difference += SecondsPerDay;
    }
    return difference;
}

std::string TimingRun::resultText(ClockReading error)
{
    constexpr std::string_view prefix = "您的误差时间是";
    constexpr std::string_view suffix = "秒";
    // Seven significant digits is all a float holds; to_chars ignores the locale.
    char digits[32];
    const auto converted =
        std::to_chars(std::begin(digits), std::end(digits), error, std::chars_format::general, 7);
    std::string text;
    text.reserve(prefix.size() + static_cast<std::size_t>(converted.ptr - digits) + suffix.size());
    text.append(prefix).append(digits, converted.ptr).append(suffix);
    return text;
}

} // namespace kormeth
