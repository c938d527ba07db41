// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagereleases.h"

#include "systemclock.h"

#include <cmath>
#include <emscripten.h>

namespace {

// Noted by the page's first listener, and forgotten in the task after it:
// Qt acts on a release in the task that brings it. The moment is the one
// the browser gave the event as it took it from the system: a page busy
// compiling or collecting runs its listeners tens of milliseconds later,
// and may stall between one listener and the next. Script, which
// clang-format would lay out as C++.
// clang-format off
EM_JS(void, kormethNoteReleases, (), {
    const note = event => {
        const at = event.timeStamp;
        Module.kormethRelease = at;
        setTimeout(() => {
            if (Module.kormethRelease === at)
                Module.kormethRelease = undefined;
        });
    };
    for (const type of ['pointerup', 'keyup'])
        window.addEventListener(type, note, {capture: true});
});

// In milliseconds since the epoch; not a number outside a release.
EM_JS(double, kormethReleaseNoted, (), {
    const at = Module.kormethRelease;
    return at === undefined ? NaN : performance.timeOrigin + at;
});
// clang-format on

} // namespace

namespace kormeth {

const TimeOfDayClock& PageReleases::clock()
{
    static const SystemClock releaseClock = [] {
        kormethNoteReleases();
        return SystemClock(&PageReleases::moment);
    }();
    return releaseClock;
}

::timespec PageReleases::moment()
{
    const double noted = kormethReleaseNoted();
    return std::isnan(noted) ? SystemClock::realTime() : SystemClock::fromMilliseconds(noted);
}

} // namespace kormeth
