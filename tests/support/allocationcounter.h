// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kormeth::testing {

// How many times the global operator new has run in this process. Linking
// this in replaces operator new for the whole executable.
long allocationCount();

} // namespace kormeth::testing
