// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sequencecheck.h"

#include "fakeclock.h"
#include "recordingview.h"
#include "timingrun.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace kormeth::testing {

namespace {

// One step of the expected light sequence. It applies from its second onwards and never expires,
// so a later tick repeats the calls of the earlier rows.
struct Threshold
{
    float seconds;
    std::vector<ColourCall> calls;
};

// The schedule as the rules of the game state it, kept apart from the code.
const std::vector<Threshold>& schedule()
{
    // Rows must stay in ascending order, since a tick's expected calls are these lists joined from
    // top to bottom. At 2.5 s elapsed the first two rows apply: light 1 on, light 1 off, light 2
    // on.
    static const std::vector<Threshold> rows = {
        {1, {{1, LitColour}}},
        {2, {{1, UnlitColour}, {2, LitColour}}},
        {3, {{2, UnlitColour}, {3, LitColour}}},
        {4, {{3, UnlitColour}, {4, LitColour}}},
        {5, {{4, UnlitColour}, {5, LitColour}}},
        {6, {{5, UnlitColour}}},
        {11, {{11, LitColour}}},
        {12, {{11, UnlitColour}, {12, LitColour}}},
        {13, {{12, UnlitColour}}},
    };
    return rows;
}

// Single precision, a reading earlier than the start lying in the next day.
float sinceStart(float reading, float origin, float start)
{
    float difference = reading - origin;
    // Compares with the start, not the origin, because Stop passes start + 11 as origin. Start 100
    // and reading 103 then give -8, with no day added. Start 86390 and reading 5 give -86385 +
    // 86400 = 15 for a tick. The subtraction is rounded before the day is added, and callers
    // compare the result exactly, so the order of operations matters.
    if (reading < start) {
        difference += 86400.0F;
    }
    return difference;
}

// Hands out the input as a stream. Past the end it yields zeros, so a step cut short by the end of
// the input still runs.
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

// The true time of day, moved as a real clock may move: on, in jumps, back,
// across midnight, to the day's extremes.
double moveClock(double now, Reader& reader)
{
    const unsigned kind = reader.byte() % 7;
    const double amount = reader.word();
    double next = now;
    switch (kind) {
    case 0:
        next = now + amount * 1e-5; // up to 0.65 s, a few ticks
        break;
    case 1:
        next = now + amount * 1e-3; // up to 65 s
        break;
    case 2:
        next = now - amount * 1e-3; // stepped back
        break;
    case 3:
        next = 86400.0 - amount * 1e-4; // the last seconds before midnight
        break;
    case 4:
        next = amount * 1e-4; // the first seconds after midnight
        break;
    case 5:
        next = amount * (86400.0 / 65536.0); // anywhere in the day
        break;
    default:
        next = now + 86400.0 * (amount / 65536.0); // most of a day on
        break;
    }
    // fmod keeps the sign of its dividend: 5 s back from midnight is -5, which the next line turns
    // into 86395.
    next = std::fmod(next, 86400.0);
    return next < 0 ? next + 86400.0 : next;
}

// Accepts a text only if it has the fixed wording around a number that represents the error to at
// most seven significant digits. The reason is written to why only on failure.
bool isResultLine(const std::string& text, float error, std::string& why)
{
    constexpr std::string_view prefix = "您的误差时间是";
    constexpr std::string_view suffix = "秒";
    // The length test comes first: it demands at least one byte between prefix and suffix, and
    // keeps the subtraction in the last test from wrapping below zero.
    if (text.size() <= prefix.size() + suffix.size() || text.rfind(prefix, 0) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        why = "not a result line: " + text;
        return false;
    }
    const std::string number =
        text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    // Significant digits: those of the mantissa after its leading zeros.
    std::string mantissa = number.substr(0, number.find('e'));
    // Leaves digits only: "-0.0123" becomes "00123", which has three significant digits. A number
    // made of zeros counts as one.
    std::erase_if(mantissa, [](char c) { return c == '-' || c == '.'; });
    const std::size_t firstSignificant = mantissa.find_first_not_of('0');
    const std::size_t significant =
        firstSignificant == std::string::npos ? 1 : mantissa.size() - firstSignificant;
    // Rounded to seven significant digits: off by half a unit of the seventh at most.
    const double magnitude = std::abs(static_cast<double>(error));
    // For an error of 12.5 the exponent is 1, so the tolerance is 0.5 * 10^-5. The last factor
    // leaves slack for rounding in this calculation. Zero has no logarithm and must be matched
    // exactly.
    const double halfUnit =
        magnitude == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) - 6) * 1.000001;
    if (end != number.c_str() + number.size() || significant > 7 ||
        std::abs(parsed - static_cast<double>(error)) > halfUnit) {
        why = "result line " + text + " does not write " + std::to_string(error);
        return false;
    }
    return true;
}

} // namespace

// Plays the bytes as steps against one run and returns the first mismatch as text, or an empty
// string. Each step takes an action byte, then three bytes for the clock move.
std::string checkSequence(std::span<const std::uint8_t> bytes, SequenceStats* stats)
{
    FakeClock clock;
    RecordingView view;
    TimingRun run(clock, view);
    double trueTime = 0.0;
    // Ticks and stops may come before any Start; they are then expected to count from 0.
    float start = 0.0F;
    SequenceStats counted;

    Reader reader(bytes);
    for (std::size_t step = 0; !reader.done(); ++step) {
        std::ostringstream where;
        const std::uint8_t action = reader.byte();
        const double before = trueTime;
        trueTime = moveClock(trueTime, reader);
        // Any move that ends earlier in the day counts here, a plain step back included.
        counted.midnightsCrossed += trueTime < before ? 1 : 0;
        // The time is kept in double precision and narrowed only here. Late in the day
        // neighbouring floats are 1/128 s apart, so a small move may leave the reading unchanged.
        clock.reading = static_cast<float>(trueTime);
        where << "step " << step << ", reading " << clock.reading << ", start " << start << ": ";
        view.calls.clear();

        switch (action % 4) {
        case 0:
            run.Start();
            start = clock.reading;
            ++counted.starts;
            if (!view.calls.empty()) {
                return where.str() + "Start touched a light";
            }
            break;
        case 1:
        case 2: {
            run.Tick();
            ++counted.ticks;
            const float elapsed = sinceStart(clock.reading, start, start);
            std::vector<ColourCall> expected;
            for (const Threshold& row : schedule()) {
                // Nothing is remembered from earlier ticks: each tick must issue the whole list
                // again, in order.
                if (elapsed >= row.seconds) {
                    expected.insert(expected.end(), row.calls.begin(), row.calls.end());
                }
            }
            // The comparison below would reject these calls too; checking them first gives a more
            // telling message.
            for (const ColourCall& call : view.calls) {
                if (call.light >= 6 && call.light <= 10) {
                    return where.str() + "a light that never lights was touched";
                }
                if (call.colour != LitColour && call.colour != UnlitColour) {
                    return where.str() + "a light was set to another colour";
                }
            }
            if (view.calls != expected) {
                return where.str() + "tick at elapsed " + std::to_string(elapsed) +
                       " did not issue exactly the rows reached";
            }
            break;
        }
        default: {
            const float error = run.Stop();
            ++counted.stops;
            // Negative when stopped early: start 100 gives 0.25 at reading 111.25 and -1 at 110.
            const float expected = sinceStart(clock.reading, start + 11.0F, start);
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
    // Added to the caller's totals, so several sequences can share one object. A failed sequence
    // returns earlier and adds nothing.
    if (stats != nullptr) {
        stats->starts += counted.starts;
        stats->ticks += counted.ticks;
        stats->stops += counted.stops;
        stats->midnightsCrossed += counted.midnightsCrossed;
    }
    return {};
}

} // namespace kormeth::testing
