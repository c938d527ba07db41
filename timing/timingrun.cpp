// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timingrun.h"

#include "lightschedule.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <limits>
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

ClockReading TimingRun::secondsUntilNextChange() const
{
    const ClockReading elapsed = secondsAfter(startTime_, clock_.now());
    for (const ScheduleRow& row : LightSchedule) {
        const auto threshold = static_cast<ClockReading>(row.thresholdSeconds);
        if (elapsed < threshold) {
            return threshold - elapsed;
        }
    }
    return std::numeric_limits<ClockReading>::infinity();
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
    // Seven significant digits is all a float holds. The C library writes
    // them: to_chars, with a precision, brings 100 KB of tables of its own
    // into the page. It writes the locale's decimal point, and the line has
    // a point in every locale.
    char digits[32];
    const int written = std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(error));
    const std::string_view number(
        digits, static_cast<std::size_t>(std::clamp(written, 0, int{sizeof digits} - 1)));
    const std::string_view point = std::localeconv()->decimal_point;
    std::size_t at = std::string_view::npos;
    if (!point.empty() && point != ".") {
        at = number.find(point);
    }
    std::string text;
    text.reserve(prefix.size() + number.size() + suffix.size());
    text.append(prefix);
    if (at == std::string_view::npos) {
        text.append(number);
    } else {
        text.append(number.substr(0, at)).append(".").append(number.substr(at + point.size()));
    }
    text.append(suffix);
    return text;
}

} // namespace kormeth
