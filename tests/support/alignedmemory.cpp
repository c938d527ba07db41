// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alignedmemory.h"

#include <cstdlib>

// Pairs aligned_alloc with free, as the C library allows, so an aligned block needs no bookkeeping
// of its own.
void* kormeth::testing::allocateAligned(std::size_t size, std::size_t alignment) noexcept
{
    return std::aligned_alloc(alignment, size);
}

void kormeth::testing::releaseAligned(void* memory) noexcept
{
    std::free(memory);
}
