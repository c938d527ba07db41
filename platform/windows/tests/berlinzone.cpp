// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "berlinzone.h"

#include <cstdlib>
#include <windows.h>

namespace kormeth::testing {

std::tm localTime(std::time_t moment)
{
    std::tm local{};
    localtime_s(&local, &moment);
    return local;
}

// Windows' C library reads TZ with the rules of the United States only, so
// the zone is the system's, which Wine takes from the TZ it was started
// with; TZ is dropped inside the process for the test's length.
InBerlin::InBerlin()
{
    const char* previous = std::getenv("TZ");
    hadZone_ = previous != nullptr;
    previous_ = hadZone_ ? previous : "";
    _putenv("TZ=");
    _tzset();
}

InBerlin::~InBerlin()
{
    _putenv(("TZ=" + previous_).c_str());
    _tzset();
}

bool InBerlin::isInForce()
{
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    return zone.Bias == -60 && zone.DaylightBias == -60 && zone.DaylightDate.wMonth == 3;
}

} // namespace kormeth::testing
