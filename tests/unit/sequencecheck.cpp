// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sequencecheck.h"

#include "fakeclock.h"
#include "gameoracle.h"
#include "recordingview.h"
#include "timingrun.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace kormeth::testing {

namespace {

// The model counts time in whole 1/128 s. Every reading on that grid, up to a
// day and a half, is exact in single precision, and so is every difference and
// sum of two of them: the model's integer arithmetic is then exactly what the
// run must compute, with no floating point of its own.
using Units = std::int64_t;
constexpr Units UnitsPerSecond = 128;
constexpr Units Day = 86400 * UnitsPerSecond;

// The day rule, as the game states it: a reading earlier in the day than the
// Start belongs to the next day.
Units unitsFrom(Units origin, Units reading, Units start)
{
    return reading - origin + (reading < start ? Day : 0);
}

// A tick issues, second by second up to the elapsed time, the light going
// dark and then the light coming on.
std::vector<ColourCall> callsOfATick(Units elapsed)
{
    std::vector<ColourCall> calls;
    for (int second = 1; second <= 13; ++second) {
        if (elapsed < second * UnitsPerSecond) {
            break;
        }
        if (oracle::isSwitchedLight(second - 1)) {
            calls.push_back({second - 1, UnlitColour});
        }
        if (oracle::isSwitchedLight(second)) {
            calls.push_back({second, LitColour});
        }
    }
    return calls;
}

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool done() const { return position_ >= bytes_.size(); }
    std::uint8_t byte() { return done() ? 0 : bytes_[position_++]; }
    unsigned word() { return static_cast<unsigned>(byte()) << 8 | byte(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The time of day, moved as a real clock may move: on, in jumps, back, across
// midnight, to the day's extremes.
Units moveClock(Units now, Reader& reader)
{
    const unsigned kind = reader.byte() % 7;
    const Units amount = reader.word();
    Units next = now;
    switch (kind) {
    case 0:
        next = now + amount % 96; // up to 0.75 s, a few ticks
        break;
    case 1:
        next = now + amount; // up to 8.5 minutes
        break;
    case 2:
        next = now - amount; // stepped back
        break;
    case 3:
        next = Day - 1 - amount % (20 * UnitsPerSecond); // the last seconds before midnight
        break;
    case 4:
        next = amount % (20 * UnitsPerSecond); // the first seconds after midnight
        break;
    case 5:
        next = amount * (Day / 65536); // anywhere in the day
        break;
    default:
        next = now + Day * amount / 65536; // most of a day on
        break;
    }
    next %= Day;
    return next < 0 ? next + Day : next;
}

float seconds(Units units)
{
    return static_cast<float>(units) / static_cast<float>(UnitsPerSecond);
}

bool isResultLine(const std::string& text, float error, std::string& why)
{
    const std::optional<double> parsed = oracle::resultError(text);
    if (!parsed) {
        why = "not a result line: " + text;
        return false;
    }
    const std::string number(*oracle::resultNumber(text));
    // Significant digits: those of the mantissa after its leading zeros.
    std::string mantissa = number.substr(0, number.find('e'));
    std::erase_if(mantissa, [](char c) { return c == '-' || c == '.'; });
    const std::size_t firstSignificant = mantissa.find_first_not_of('0');
    const std::size_t significant =
        firstSignificant == std::string::npos ? 1 : mantissa.size() - firstSignificant;
    // Rounded to seven significant digits: off by half a unit of the seventh at most.
    const double magnitude = std::abs(static_cast<double>(error));
    const double halfUnit =
        magnitude == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) - 6) * 1.000001;
    if (significant > 7 || std::abs(*parsed - static_cast<double>(error)) > halfUnit) {
        why = "result line " + text + " does not write " + std::to_string(error);
        return false;
    }
    return true;
}

} // namespace

std::string checkSequence(std::span<const std::uint8_t> bytes, SequenceStats* stats)
{
    FakeClock clock;
    RecordingView view;
    TimingRun run(clock, view);
    Units now = 0;
    Units start = 0;
    SequenceStats counted;

    Reader reader(bytes);
    for (std::size_t step = 0; !reader.done(); ++step) {
        std::ostringstream where;
        const std::uint8_t action = reader.byte();
        const Units before = now;
        now = moveClock(now, reader);
        counted.midnightsCrossed += now < before ? 1 : 0;
        clock.reading = seconds(now);
        where << "step " << step << ", reading " << clock.reading << ", start " << seconds(start)
              << ": ";
        view.calls.clear();

        switch (action % 4) {
        case 0:
            run.Start();
            start = now;
            ++counted.starts;
            if (!view.calls.empty()) {
                return where.str() + "Start touched a light";
            }
            break;
        case 1:
        case 2: {
            run.Tick();
            ++counted.ticks;
            const Units elapsed = unitsFrom(start, now, start);
            for (const ColourCall& call : view.calls) {
                if (oracle::isSilentLight(call.light)) {
                    return where.str() + "a light that never lights was touched";
                }
                if (call.colour != LitColour && call.colour != UnlitColour) {
                    return where.str() + "a light was set to another colour";
                }
            }
            if (view.calls != callsOfATick(elapsed)) {
                return where.str() + "tick at elapsed " + std::to_string(seconds(elapsed)) +
                       " did not issue exactly the changes of the seconds passed";
            }
            break;
        }
        default: {
            const float error = run.Stop();
            ++counted.stops;
            const float expected = seconds(unitsFrom(start + 11 * UnitsPerSecond, now, start));
            if (error != expected) {
                return where.str() + "Stop gave " + std::to_string(error) + ", not " +
                       std::to_string(expected);
            }
            if (!view.calls.empty()) {
                return where.str() + "Stop touched a light";
            }
            std::string why;
            if (!isResultLine(TimingRun::resultText(error), error, why)) {
                return where.str() + why;
            }
            break;
        }
        }
    }
    if (stats != nullptr) {
        stats->starts += counted.starts;
        stats->ticks += counted.ticks;
        stats->stops += counted.stops;
        stats->midnightsCrossed += counted.midnightsCrossed;
    }
    return {};
}

} // namespace kormeth::testing
