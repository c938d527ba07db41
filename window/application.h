// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kormeth {

// What the program sets up once its QApplication exists and before the window
// is made: its name, version and desktop entry, and the font substitutes.
void setUpApplication();

} // namespace kormeth
