// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <time.h> // timespec, which not every C++ library puts in std

namespace kormeth {

class MainWindow;

// The page notes when each release of a button or key reaches it, before
// Qt hands it on: while the browser's engine compiles the code on the way,
// that can take tens of milliseconds. A press counts from the note.
class PageReleases
{
public:
    static void watch(MainWindow& window);

private:
    // The release the page is handing on now, or the present moment outside
    // one.
    static ::timespec moment();
};

} // namespace kormeth
