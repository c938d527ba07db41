// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alignedmemory.h"

#include <malloc.h>

// Windows' C library has no aligned_alloc: aligned blocks are its own, and
// go back through their own free.
void* kormeth::testing::allocateAligned(std::size_t size, std::size_t alignment) noexcept
{
    return _aligned_malloc(size, alignment);
}

void kormeth::testing::releaseAligned(void* memory) noexcept
{
    _aligned_free(memory);
}
