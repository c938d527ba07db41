// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace kormeth::testing {

// Memory at an alignment, from the C library, for the replaced operator
// new; SIZE is a multiple of ALIGNMENT. Each C library has its own way
// (alignedmemory.cpp here, or a platform's own).
void* allocateAligned(std::size_t size, std::size_t alignment) noexcept;
void releaseAligned(void* memory) noexcept;

} // namespace kormeth::testing
