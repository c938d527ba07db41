// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kormeth {

// Maps the window's Windows-era Chinese faces to free ones of the same kind.
// Must run before the first QFont is made; a face that is installed is used
// as it is.
void installFontSubstitutes();

} // namespace kormeth
