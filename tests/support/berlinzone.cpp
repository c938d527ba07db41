// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "berlinzone.h"

#include <cstdlib>

namespace kormeth::testing {

std::tm localTime(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// A POSIX process chooses its zone through TZ.
InBerlin::InBerlin()
{
    const char* previous = std::getenv("TZ");
    hadZone_ = previous != nullptr;
    previous_ = hadZone_ ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

InBerlin::~InBerlin()
{
    if (hadZone_) {
        setenv("TZ", previous_.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

bool InBerlin::isInForce()
{
    return true;
}

} // namespace kormeth::testing
