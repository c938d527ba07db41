// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace kormeth::testing {

// The memory a process holds, in KiB; -1 when it cannot be read. "self" is
// the calling process. What is counted is the system's to say
// (residentmemory.cpp here, or a platform's own).
long residentKiB(const std::string& pid = "self");

} // namespace kormeth::testing
