// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeofdayclock.h"

#include <time.h> // timespec, which not every C++ library puts in std

namespace kormeth {

// The page notes when the browser took each release of a button or key,
// before Qt hands it on: while the browser's engine compiles the code on
// the way, that can take tens of milliseconds. A press counts from the note.
class PageReleases
{
public:
    // The clock a press reads: the moment of the release the page is
    // handing on now, as the page noted it. The page notes from the first
    // call on.
    static const TimeOfDayClock& clock();

private:
    // The release the page is handing on now, or the present moment outside
    // one.
    static ::timespec moment();
};

} // namespace kormeth
