// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ctime>
#include <string>

namespace kormeth::testing {

// The C library's local time of a moment.
std::tm localTime(std::time_t moment);

// Berlin's time zone for the length of a test. How a process chooses its
// zone is the system's to say (berlinzone.cpp here, through TZ, or a
// platform's own).
class InBerlin
{
public:
    InBerlin();
    ~InBerlin();

    InBerlin(const InBerlin&) = delete;
    InBerlin& operator=(const InBerlin&) = delete;

    // Whether the zone in force is Berlin's: an hour east of UTC, with
    // summer time.
    static bool isInForce();

private:
    bool hadZone_ = false;
    std::string previous_;
};

} // namespace kormeth::testing
