// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// What the game must show, as the tests state it on their own, apart from
// the game's own schedule and text code, so that a fault there shows as a
// difference here.
namespace kormeth::testing::oracle {

// Lights 1 to 5, 11 and 12 each come on at their own second of a run and go
// dark a second later; 6 to 10 never light, so the player counts on alone.
constexpr bool isSwitchedLight(int light)
{
    return (light >= 1 && light <= 5) || light == 11 || light == 12;
}

constexpr bool isSilentLight(int light)
{
    return light >= 6 && light <= 10;
}

// The light lit a whole number of seconds into a run, or 0 for none.
constexpr int litAtSecond(int second)
{
    return isSwitchedLight(second) ? second : 0;
}

inline constexpr std::string_view ResultPrefix = "您的误差时间是";
inline constexpr std::string_view ResultSuffix = "秒";

// The number of a result line as written, or nothing when the text is not
// one.
inline std::optional<std::string_view> resultNumber(std::string_view text)
{
    if (text.size() <= ResultPrefix.size() + ResultSuffix.size() ||
        !text.starts_with(ResultPrefix) || !text.ends_with(ResultSuffix)) {
        return std::nullopt;
    }
    return text.substr(ResultPrefix.size(),
                       text.size() - ResultPrefix.size() - ResultSuffix.size());
}

// The error a result line writes, in seconds, or nothing when the text is
// not one or anything but a decimal number stands between its words.
inline std::optional<double> resultError(std::string_view text)
{
    const std::optional<std::string_view> number = resultNumber(text);
    if (!number) {
        return std::nullopt;
    }
    const std::string digits(*number);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace kormeth::testing::oracle
